// The turntable camera: zoom, pan, spin and tilt, orthographic or
// perspective projection, and the model point at the centre of the view.
// The setters of pan, zoom, field of view, aspect and half-height clamp (a
// value that is not a number stores the lower bound); spin and tilt are
// stored as given.
#pragma once

#include "view/vector3d.h"

// The turntable view mode, which the program selects once at start-up. A
// camera in any other mode (a fresh one: mode 0) is not fitted, applied or
// drawn: FitToBox, ApplyView and DrawModel check for this one.
inline constexpr int kTurntableMode = 1;

// The zoom factor's range.
inline constexpr double kScaleMin = 0.01;
inline constexpr double kScaleMax = 100.0;

// The camera works with pi taken as 3.141592.
inline constexpr double kDegToRad = 0.01745328888888889;      // 3.141592 / 180
inline constexpr double kHalfDegToRad = 0.008726644444444445;  // 3.141592 / 360

class CModelView {
 public:
  CModelView();
  virtual ~CModelView();

  void SetMode(int value);
  void SetRotZ(double degrees);
  void SetRotX(double degrees);
  void SetPanX(double value);          // [-1, 1]
  void SetPanY(double value);          // [-1, 1]
  void SetScale(double value);         // [kScaleMin, kScaleMax]; recomputes D in perspective
  void SetFovy(double degrees);        // [1, 90]; recomputes D in perspective
  void SetPerspective(bool on);        // recomputes D when switched on
  void SetAspect(double value);        // >= 0
  void SetHalfHeight(double value);    // >= 0; leaves D alone
  void SetCenter(double x, double y, double z);
  // box = (xmin, xmax, ymin, ymax, zmin, zmax). Resets pan and zoom and fits
  // the half-height to the box's lower face as the view turns it.
  void FitToBox(const double box[6]);

  double halfHeight;  // H: visible half-height at zoom 1, model units
  double aspect;      // A: width / height of the drawing area
  double panX;        // fraction of the visible half-width
  double panY;        // fraction of the visible half-height
  double scale;       // S: visible half-height is H * S
  C3DVector center;   // model point drawn at the (panned) view centre
  int mode;
  double spin;        // degrees about the model's z axis
  double tilt;        // degrees about the screen's x axis, after the spin
  bool perspective;
  double fovy;        // degrees, vertical field of view in perspective
  double distance;    // D: eye distance in perspective

 private:
  void UpdateDistance();
};
