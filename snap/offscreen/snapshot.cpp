#include "snap/offscreen/snapshot.h"

#include <GL/gl.h>

#include "render/draw_model.h"
#include "scene/expression_keys.h"
#include "scene/scene.h"
#include "scene/surface_model.h"
#include "text/console.h"

Snapshot::Snapshot(int halfDivisions) {
  console::Redirect quiet(nullptr);
  nodeSet_ = std::make_unique<CNodeArySet>();
  elemSet_ = std::make_unique<CElemArySet>();
  ids_ = BuildSurfaceModel(*nodeSet_, *elemSet_, halfDivisions);
  // Keys before the compile: SetExp finds variables only among existing keys.
  BindKeys(expression_, ids_.coordSegId, 0.0);
}

Snapshot::~Snapshot() {
  console::Redirect quiet(nullptr);
  // The viewer's order: the element arrays, then the nodes they refer to.
  elemSet_.reset();
  nodeSet_.reset();
}

bool Snapshot::Compile(const std::string& text) { return expression_.SetExp(text); }

void Snapshot::Pose(double aspect, double spin, double tilt, double zoom, bool perspective) {
  PoseCamera(camera_);
  camera_.SetAspect(aspect);
  camera_.SetRotZ(spin);
  camera_.SetRotX(tilt);
  camera_.SetScale(1.0 / zoom);
  camera_.SetPerspective(perspective);
}

void Snapshot::SetUpContext() { SetLightsAndMaterial(); }

void Snapshot::Draw(double time) {
  Evaluate(time);
  DrawScene(camera_, *elemSet_, *nodeSet_, ids_);
}

void Snapshot::Evaluate(double time) {
  SetTimeKey(expression_, time);
  EvaluateSurface(expression_, *nodeSet_, *elemSet_, ids_);
}

void Snapshot::DrawShifted(double dx, double dy) {
  // DrawScene's steps, with the shift put in front of the camera's
  // projection.
  BeginScene(camera_);
  GLdouble projection[16];
  glMatrixMode(GL_PROJECTION);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glLoadIdentity();
  glTranslated(dx, dy, 0.0);
  glMultMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  DrawModel(camera_, *elemSet_, *nodeSet_, ids_);
  glDisable(GL_DEPTH_TEST);
}

bool Snapshot::Surface(SurfaceSource& source) { return ResolveSurface(*elemSet_, *nodeSet_, ids_, source); }
