// The picture command's scene as vectors (for .svg and .pdf): the facets
// projected by the camera, lit as GL lights them and painted far to near,
// the axes' lines among them by depth, so that the surface hides what lies
// behind it; then the colour bar and the texts.
#pragma once

#include <string>
#include <vector>

#include "snap/figure/axes.h"
#include "snap/figure/drawing.h"
#include "snap/figure/surface_look.h"
#include "snap/figure/view_projection.h"

// What is drawn besides the surface, in the picture's pixels.
struct FigureDecor {
  bool axes = false;
  AxisRanges ranges;
  // Empty: none.
  std::string title;
  double fontSize = 14.0;
  double lineWidth = 1.0;
  // The colour bar's ramp, lines and texts; none when not shown.
  DrawnRamp ramp;
  std::vector<DrawnShape> barShapes;
  std::vector<DrawnText> barTexts;
};

// The title, centred above a surface width pixels wide.
DrawnText TitleText(const std::string& title, int width, double fontSize);

// The whole picture: width x height pixels, the surface in the
// projection's viewport at the left.
Drawing DrawVectorScene(const std::vector<Facet>& facets, const ViewProjection& view, const FigureDecor& decor,
                        int width, int height, bool transparent, const Rgb& background);
