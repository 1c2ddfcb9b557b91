/*
 * Turns a Drawing into the bytes of a one-page PDF, which cairo hands to Collect piece by piece.
 * Shapes are painted in list order, but polygons first gather in a mesh pattern, so a line must
 * paint the waiting mesh before itself or it would end up beneath them. The ramp follows the
 * shapes, and the texts come last, on top.
 */
#include <cairo-pdf.h>
#include <cairo.h>

#include "snap/figure/drawing.h"

namespace {

// closure is the address of EncodePdf's out, which has to live until the surface is finished.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, const Rgb& rgb) {
  cairo_set_source_rgb(cr, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
}

}  // namespace

std::vector<unsigned char> EncodePdf(const Drawing& d) {
  std::vector<unsigned char> out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Collect, &out, d.width, d.height);
  cairo_t* cr = cairo_create(surface);
  if (d.background) {
    SetColour(cr, d.backgroundRgb);
    cairo_paint(cr);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_pattern_t* mesh = nullptr;
  // Paints the gathered patches and drops the mesh, so that the next polygon starts a new one.
  // With no mesh waiting, as between two lines in a row, it does nothing.
  const auto flush = [&]() {
    if (!mesh) return;
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    cairo_pattern_destroy(mesh);
    mesh = nullptr;
  };
  for (const DrawnShape& s : d.shapes) {
    if (s.corners == 2) {
      flush();
      cairo_move_to(cr, s.x[0], s.y[0]);
      cairo_line_to(cr, s.x[1], s.y[1]);
      SetColour(cr, s.rgb);
      cairo_set_line_width(cr, s.lineWidth);
      cairo_stroke(cr);
      continue;
    }
    if (!mesh) mesh = cairo_pattern_create_mesh();
    // A triangle patch for each of the polygon's fan.
    for (int k = 1; k + 1 < s.corners; ++k) {
      // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
      const int corner[3] = {0, k, k + 1};
      cairo_mesh_pattern_begin_patch(mesh);
      cairo_mesh_pattern_move_to(mesh, s.x[0], s.y[0]);
      cairo_mesh_pattern_line_to(mesh, s.x[k], s.y[k]);
      cairo_mesh_pattern_line_to(mesh, s.x[k + 1], s.y[k + 1]);
      // A mesh patch has four corners. Cairo closes a three-cornered one back at its start, so
      // corner 3 lies on corner 0 and takes its colour: 3 % 3 is 0.
      for (int c = 0; c < 4; ++c) {
        const Rgb& rgb = s.cornerRgb[corner[c % 3]];
        cairo_mesh_pattern_set_corner_color_rgb(mesh, c, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
      }
      cairo_mesh_pattern_end_patch(mesh);
    }
  }
  // Polygons after the last line are still waiting.
  flush();
  if (d.ramp.shown && !d.ramp.topToBottom.empty()) {
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0.0, d.ramp.y, 0.0, d.ramp.y + d.ramp.height);
    const std::size_t n = d.ramp.topToBottom.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Rgb& c = d.ramp.topToBottom[i];
      // Three colours stop at 0, 0.5 and 1; a single one stops at 0, which avoids dividing by
      // zero.
      cairo_pattern_add_color_stop_rgb(ramp, n > 1 ? static_cast<double>(i) / (n - 1) : 0.0, c[0] / 255.0,
                                       c[1] / 255.0, c[2] / 255.0);
    }
    cairo_rectangle(cr, d.ramp.x, d.ramp.y, d.ramp.width, d.ramp.height);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
  }
  cairo_select_font_face(cr, d.font.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const DrawnText& t : d.texts) {
    cairo_set_font_size(cr, t.size * kLabelEmPerLine);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, t.text.c_str(), &extents);
    // With anchor 0.5 and an advance of 40, the text starts 20 left of x.
    cairo_move_to(cr, t.x - t.anchor * extents.x_advance, t.y);
    SetColour(cr, t.rgb);
    cairo_show_text(cr, t.text.c_str());
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the document through Collect, so out is whole, and the status
  // final, only after it.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) out.clear();
  return out;
}
