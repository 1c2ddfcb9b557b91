// What the web build's GL additions offer beyond GL's own calls.
#pragma once

namespace web_gl {

// Hands the page the bitmap text drawn since the last call (the frame's),
// in place of the text it showed.
void ShowText();

}  // namespace web_gl
