// The shell's state. Everything runs on the one GLUT thread, so these are
// plain globals shared by the start-up code and the callbacks.
#pragma once

#include "expr/expression.h"
#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "mesh/rect_mesh.h"
#include "render/surface_ids.h"
#include "view/model_view.h"

class GLUI;
class GLUI_EditText;
class GLUI_Panel;
class GLUI_Button;

enum { DRAG_NONE = 0, DRAG_LEFT = 1, DRAG_MIDDLE = 2, DRAG_RIGHT = 3 };

extern CExpression expression;
extern CModelView modelView;
extern CNodeArySet* pNodeArySet;
extern CElemArySet* pElemArySet;
extern ElemDesc triDesc;
extern SurfaceIds surfIds;

extern double curTime;
extern bool isPlaying;
// Whether the compiled expression uses t; refreshed after every compile so
// the frame loop does not look the key up by name each frame.
extern bool timeIsUsed;

extern int mainWindow;
extern int viewW, viewH;
extern int dragMode;
extern double prevX, prevY;

extern GLUI* glui;
extern GLUI_EditText* editExp;
extern GLUI_Panel* panelTime;
extern GLUI_EditText* editTime;
extern GLUI_Button* buttonPlay;

extern int frameCount;
extern int lastFpsTime;
extern char fpsText[32];
