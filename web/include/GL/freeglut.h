// The GLUT interface as the program includes it, for the web build: the
// standard calls from the compiler's own header, and the few freeglut
// additions the program and the panel use (web/glut_web.cpp has them all).
#pragma once

#include <GL/freeglut_std.h>

#define GLUT_INIT_STATE 0x007C

#ifdef __cplusplus
extern "C" {
#endif
void glutCloseFunc(void (*callback)(void));
void glutLeaveMainLoop(void);
#ifdef __cplusplus
}
#endif
