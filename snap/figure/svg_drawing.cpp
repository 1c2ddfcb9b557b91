/*
 * Writes a Drawing as SVG text, appended element by element to one string. Later elements cover
 * earlier ones, so the order is background, shapes, ramp, texts. The viewBox equals the size in
 * pixels, so coordinates go out unscaled. Polygons are filled with their flat rgb; the corners'
 * own colours are not used here.
 */
#include <cstdio>
#include <string>

#include "snap/figure/drawing.h"

namespace {

void Append(std::string& out, const char* format, double a) {
  char text[32];
  std::snprintf(text, sizeof text, format, a);
  out += text;
}

// One decimal: a tenth of a pixel, below what shows; the trailing ".0" left out.
void Number(std::string& out, double v) {
  char text[32];
  int n = std::snprintf(text, sizeof text, "%.1f", v);
  // 12.04 prints as "12.0" and becomes "12".
  if (n > 2 && text[n - 1] == '0' && text[n - 2] == '.') n -= 2;
  // A small negative such as -0.04 prints as "-0.0", is cut to "-0" and ends as "0".
  if (n == 2 && text[0] == '-' && text[1] == '0') {
    text[0] = '0';
    n = 1;
  }
  out.append(text, static_cast<std::size_t>(n));
}

void Colour(std::string& out, const Rgb& rgb) {
  // Seven characters and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  out += text;
}

void Escaped(std::string& out, const std::string& text) {
  // Working by bytes is sound for UTF-8: the four characters replaced are ASCII and never occur
  // inside a longer sequence. The quote matters for the font, which stands in an attribute.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::vector<unsigned char> EncodeSvg(const Drawing& d) {
  std::string out;
  // An estimate to spare regrowth, not a limit.
  out.reserve(64 + d.shapes.size() * 72);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  out += std::to_string(d.width) + "\" height=\"" + std::to_string(d.height) + "\" viewBox=\"0 0 ";
  out += std::to_string(d.width) + " " + std::to_string(d.height) + "\">\n";
  if (d.background) {
    out += "<rect width=\"100%\" height=\"100%\" fill=\"";
    Colour(out, d.backgroundRgb);
    out += "\"/>\n";
  }
  out += "<g>\n";
  for (const DrawnShape& s : d.shapes) {
    if (s.corners == 2) {
      out += "<line x1=\"";
      Number(out, s.x[0]);
      out += "\" y1=\"";
      Number(out, s.y[0]);
      out += "\" x2=\"";
      Number(out, s.x[1]);
      out += "\" y2=\"";
      Number(out, s.y[1]);
      out += "\" stroke-width=\"";
      Number(out, s.lineWidth);
      out += "\" stroke-linecap=\"round\" stroke=\"";
      Colour(out, s.rgb);
      out += "\"/>\n";
      continue;
    }
    out += "<path d=\"M";
    for (int k = 0; k < s.corners; ++k) {
      // A triangle reads "M1 2L3 4L5 6Z": the Z draws the closing side.
      if (k > 0) out += 'L';
      Number(out, s.x[k]);
      out += ' ';
      Number(out, s.y[k]);
    }
    out += "Z\" fill=\"";
    Colour(out, s.rgb);
    out += "\"/>\n";
  }
  out += "</g>\n";
  if (d.ramp.shown && !d.ramp.topToBottom.empty()) {
    // Gradient coordinates are by default fractions of the filled shape's box, so 0 to 1 spans the
    // ramp's height whatever its size.
    out += "<defs><linearGradient id=\"ramp\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    const std::size_t n = d.ramp.topToBottom.size();
    for (std::size_t i = 0; i < n; ++i) {
      out += "<stop offset=\"";
      // Number's single decimal would be too coarse: 256 colours stand only about 0.0039 apart. A
      // lone colour gets offset 0 instead of a division by zero.
      Append(out, "%.4f", n > 1 ? static_cast<double>(i) / (n - 1) : 0.0);
      out += "\" stop-color=\"";
      Colour(out, d.ramp.topToBottom[i]);
      out += "\"/>\n";
    }
    out += "</linearGradient></defs>\n<rect x=\"";
    Number(out, d.ramp.x);
    out += "\" y=\"";
    Number(out, d.ramp.y);
    out += "\" width=\"";
    Number(out, d.ramp.width);
    out += "\" height=\"";
    Number(out, d.ramp.height);
    out += "\" fill=\"url(#ramp)\"/>\n";
  }
  for (const DrawnText& t : d.texts) {
    out += "<text x=\"";
    Number(out, t.x);
    out += "\" y=\"";
    Number(out, t.y);
    out += "\" font-family=\"";
    Escaped(out, d.font);
    out += "\" font-size=\"";
    Number(out, t.size * kLabelEmPerLine);
    out += "\" text-anchor=\"";
    // The program showing the SVG aligns the text itself, so no width is measured here, unlike in
    // EncodePdf. Any anchor other than exactly 0 or 1 is written as the middle.
    out += t.anchor == 0.0 ? "start" : (t.anchor == 1.0 ? "end" : "middle");
    out += "\" fill=\"";
    Colour(out, t.rgb);
    out += "\">";
    Escaped(out, t.text);
    out += "</text>\n";
  }
  out += "</svg>\n";
  return std::vector<unsigned char>(out.begin(), out.end());
}
