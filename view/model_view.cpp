#include "view/model_view.h"

#include <cmath>

namespace {

// Written so that a NaN fails the first test and lands on the lower bound.
double ClampLow(double value, double low) {
  if (!(value >= low)) return low;
  return value;
}

double Clamp(double value, double low, double high) {
  if (!(value >= low)) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

CModelView::CModelView()
    : halfHeight(0.0),
      aspect(0.0),
      panX(0.0),
      panY(0.0),
      scale(0.0),
      center(),
      mode(0),
      spin(0.0),
      tilt(0.0),
      perspective(false),
      fovy(0.0),
      distance(0.0) {}

CModelView::~CModelView() = default;

void CModelView::SetMode(int value) { mode = value; }
void CModelView::SetRotZ(double degrees) { spin = degrees; }
void CModelView::SetRotX(double degrees) { tilt = degrees; }
void CModelView::SetPanX(double value) { panX = Clamp(value, -1.0, 1.0); }
void CModelView::SetPanY(double value) { panY = Clamp(value, -1.0, 1.0); }

void CModelView::SetScale(double value) {
  scale = Clamp(value, kScaleMin, kScaleMax);
  if (perspective) UpdateDistance();
}

void CModelView::SetFovy(double degrees) {
  fovy = Clamp(degrees, 1.0, 90.0);
  if (perspective) UpdateDistance();
}

void CModelView::SetPerspective(bool on) {
  perspective = on;
  if (on) UpdateDistance();
}

void CModelView::SetAspect(double value) { aspect = ClampLow(value, 0.0); }
void CModelView::SetHalfHeight(double value) { halfHeight = ClampLow(value, 0.0); }

void CModelView::SetCenter(double x, double y, double z) {
  center.x = x;
  center.y = y;
  center.z = z;
}

// At this distance the visible half-height at the depth of the centre is
// H * S, so pan and zoom mean the same in both projections.
void CModelView::UpdateDistance() {
  distance = scale * halfHeight / std::tan(fovy * kHalfDegToRad);
}

void CModelView::FitToBox(const double box[6]) {
  SetPanX(0.0);
  SetPanY(0.0);
  if (mode != kTurntableMode) return;

  C3DVector c;
  c.x = (box[0] + box[1]) * 0.5;
  c.y = (box[2] + box[3]) * 0.5;
  c.z = (box[4] + box[5]) * 0.5;
  SetCenter(c.x, c.y, c.z);

  // The lower face's corners relative to the centre; the upper face takes
  // no part in the fit.
  C3DVector corners[4];
  const double xs[4] = {box[0], box[1], box[0], box[1]};
  const double ys[4] = {box[2], box[2], box[3], box[3]};
  for (int k = 0; k < 4; ++k) {
    corners[k][0] = xs[k] - c.x;
    corners[k][1] = ys[k] - c.y;
    corners[k][2] = box[4] - c.z;
  }

  const double a = spin * kDegToRad;
  const double b = tilt * kDegToRad;
  const double cosA = std::cos(a), sinA = std::sin(a);
  const double cosB = std::cos(b), sinB = std::sin(b);
  double mx = 0.0, my = 0.0;
  for (C3DVector& p : corners) {
    // Spin about z, then tilt about x, the way ApplyView turns the model.
    const double x1 = p.x * cosA - p.y * sinA;
    const double y1 = p.x * sinA + p.y * cosA;
    const double y2 = y1 * cosB - p.z * sinB;
    if (std::fabs(x1) > mx) mx = std::fabs(x1);
    if (std::fabs(y2) > my) my = std::fabs(y2);
  }

  // mx / my is infinite for a box flat on the screen's y axis (fit the
  // width) and NaN when both are 0 (h = my = 0).
  const double h = (mx / my > aspect) ? mx / aspect : my;
  SetHalfHeight(h * 1.5);
  SetScale(1.0);
}
