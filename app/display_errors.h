// A window destroyed under the viewer, or an X server that goes away, ends
// it with one line on standard error and status 1, instead of Xlib's
// default report of several lines.
#pragma once

// Process-wide; call before the window opens (and before glutInit).
void EndOnDisplayErrors();
