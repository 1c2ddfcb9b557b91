// The viewer's 3D viewport without its window: the program's model, key
// binding, compiler, camera pose, lights and scene, drawn into whatever
// off-screen context is current.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"
#include "render/surface_source.h"
#include "scene/surface_model.h"
#include "snap/figure/axes.h"
#include "snap/figure/plot_range.h"
#include "snap/figure/surface_look.h"
#include "view/model_view.h"

class Snapshot {
 public:
  // Builds the start-up model, or the same kind of mesh with halfDivisions
  // cells each side of the centre, and binds x, y and t as the viewer does,
  // without the data model's trace lines; each Draw or Evaluate sets t.
  // With ranges other than the viewer's -1..1, the expression sees x over
  // xRange and y over yRange, from a segment of real coordinates beside
  // the mesh's own, which are drawn unchanged.
  explicit Snapshot(int halfDivisions = kSurfaceHalfDivisions, const PlotRange& xRange = {},
                    const PlotRange& yRange = {});
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  // Compiles text; the compiler's lines go to the console's destination
  // as the viewer writes them. False when it does not compile.
  bool Compile(const std::string& text);
  // Why the last Compile failed (see CExpression::compileError).
  const CompileError& compileError() const { return expression_.compileError(); }

  // The viewer's start-up pose, fitted as the viewer fits it, in a viewport
  // of that aspect, then turned, zoomed and projected as the viewer's mouse
  // and keys would: spin and tilt in degrees, zoom 2 twice as near. The
  // tilt is taken as given, also beyond the -90..0 a mouse drag stops at.
  void Pose(double aspect, double spin, double tilt, double zoom, bool perspective);

  // How later Draws show the values, and what they draw over the surface
  // (the axes' lines, drawn among it); the viewer's look and none draw
  // exactly what the viewer draws.
  void SetLook(const SurfaceLook& look, const std::vector<Segment>* lines, double lineWidth);

  // The camera as posed.
  const CModelView& camera() const { return camera_; }

  // The lights and material; once per context, before the first Draw.
  void SetUpContext();

  // Sets t, evaluates the expression and draws the scene.
  void Draw(double time);

  // Draw in two steps, for a picture made of several drawings: Evaluate
  // sets t and evaluates the expression at every node, drawing nothing, so
  // it needs no context; each DrawShifted draws the scene moved by (dx, dy)
  // in normalized device coordinates (2 is the viewport's width or height),
  // which lets a caller sample within a pixel.
  void Evaluate(double time);
  void DrawShifted(double dx, double dy);

  // The model's triangles, coordinates and values as the renderer reads
  // them; false when they cannot be resolved.
  bool Surface(SurfaceSource& source);

 private:
  std::unique_ptr<CNodeArySet> nodeSet_;
  std::unique_ptr<CElemArySet> elemSet_;
  SurfaceIds ids_{};
  CExpression expression_;
  CModelView camera_;
  SurfaceLook look_;
  const std::vector<Segment>* lines_ = nullptr;
  double lineWidth_ = 1.0;
  std::vector<Facet> facets_;

  // The surface (and the lines) under the current matrices, with the depth test.
  void DrawModelInLook();
};
