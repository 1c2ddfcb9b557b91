/*
 * Gives the state shared by start-up, panel and callbacks its initial values. The set pointers
 * stay null until BuildModel runs, the control pointers until OpenPanel.
 */
#include "app/globals.h"

CExpression expression;
CModelView modelView;
CNodeArySet* pNodeArySet = nullptr;
CElemArySet* pElemArySet = nullptr;
ElemDesc triDesc{};
SurfaceIds surfIds{};

double curTime = 0.0;
bool isPlaying = true;
bool timeIsUsed = false;

int mainWindow = 0;
int viewW = 0, viewH = 0;
int dragMode = DRAG_NONE;
double prevX = 0.0, prevY = 0.0;

GLUI* glui = nullptr;
GLUI_EditText* editExp = nullptr;
GLUI_Panel* panelTime = nullptr;
GLUI_EditText* editTime = nullptr;
GLUI_Button* buttonPlay = nullptr;

int frameCount = 0;
int lastFpsTime = 0;
char fpsText[32] = "";
