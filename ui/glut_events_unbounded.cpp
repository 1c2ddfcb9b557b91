#include "ui/glut_events.h"

// Windows hands GLUT's loop one message at a time from a queue the system
// bounds; the web's GLUT is handed its events by the browser, one at a time.
void glut_events::bound() {}
