// What the web build's GLUT offers beyond GLUT's own calls.
#pragma once

namespace web_glut {

// Ends the frame loop and drops the browser's event handlers: after the
// program's end nothing runs any more.
void Stop();

}  // namespace web_glut
