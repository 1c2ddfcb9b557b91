#include "snap/offscreen/snapshot.h"

#include <GL/gl.h>

#include <utility>

#include "render/draw_model.h"
#include "snap/offscreen/draw_facets.h"
#include "scene/expression_keys.h"
#include "scene/scene.h"
#include "scene/surface_model.h"
#include "text/console.h"

namespace {

// A segment of x and y over the real ranges, for the expression.
int AddRealCoordinates(CNodeAry& nodes, int coordSegId, const PlotRange& xRange, const PlotRange& yRange) {
  CNodeSeg seg;
  seg.id = nodes.GetFreeSegID();
  seg.name = "xy";
  seg.len = 2;
  const int id = nodes.AddSegment(0, {seg})[0];
  const ConstSegValues mesh = FindSegValues(std::as_const(nodes), coordSegId);
  const SegValues real = FindSegValues(nodes, id);
  for (int i = 0; i < real.count && i < mesh.count; ++i) {
    real.at(i)[0] = xRange.At(mesh.at(i)[0]);
    real.at(i)[1] = yRange.At(mesh.at(i)[1]);
  }
  return id;
}

}  // namespace

Snapshot::Snapshot(int halfDivisions, const PlotRange& xRange, const PlotRange& yRange) {
  console::Redirect quiet(nullptr);
  nodeSet_ = std::make_unique<CNodeArySet>();
  elemSet_ = std::make_unique<CElemArySet>();
  ids_ = BuildSurfaceModel(*nodeSet_, *elemSet_, halfDivisions);
  int keySegId = ids_.coordSegId;
  if (!xRange.IsViewers() || !yRange.IsViewers())
    keySegId = AddRealCoordinates(NodeAryOf(*nodeSet_, *elemSet_, ids_.elemAryId, ids_.coordConnSegId),
                                  ids_.coordSegId, xRange, yRange);
  // Keys before the compile: SetExp finds variables only among existing keys.
  BindKeys(expression_, keySegId, 0.0);
}

void Snapshot::SetLook(const SurfaceLook& look, const std::vector<Segment>* lines, double lineWidth) {
  look_ = look;
  lines_ = lines;
  lineWidth_ = lineWidth;
}

void Snapshot::DrawModelInLook() {
  glEnable(GL_DEPTH_TEST);
  // The surface a little behind its depth, so that a line on it (an edge
  // of the box) is drawn whole.
  if (lines_) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
  }
  if (look_.IsViewers()) {
    DrawModel(camera_, *elemSet_, *nodeSet_, ids_);
  } else {
    SurfaceSource source;
    if (ResolveSurface(*elemSet_, *nodeSet_, ids_, source)) {
      MakeFacets(source, look_, &facets_);
      DrawFacets(facets_);
    }
  }
  if (lines_) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawLines(*lines_, lineWidth_);
  }
  glDisable(GL_DEPTH_TEST);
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
  if (look_.IsViewers() && !lines_) {
    DrawScene(camera_, *elemSet_, *nodeSet_, ids_);
    return;
  }
  BeginScene(camera_);
  DrawModelInLook();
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
  DrawModelInLook();
}

bool Snapshot::Surface(SurfaceSource& source) { return ResolveSurface(*elemSet_, *nodeSet_, ids_, source); }
