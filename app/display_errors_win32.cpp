#include "app/display_errors.h"

// No display server to lose: a window's end comes to GLUT as a message.
void EndOnDisplayErrors() {}
