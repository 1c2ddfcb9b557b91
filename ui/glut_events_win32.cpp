#include "ui/glut_events.h"

// Windows hands GLUT's loop one message at a time from a queue the system bounds.
void glut_events::bound() {}
