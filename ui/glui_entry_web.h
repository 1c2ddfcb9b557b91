// Text entered into a field as the user enters it, for the web page's
// links: through the panel's own input queue.
#pragma once

#include <string>

#include "ui/glui.h"

struct WebEntry {
  // A click into field's box, Ctrl+A, the text key by key, then Enter: the
  // frames that follow commit it as typing it would.
  static void type_into(GLUI& panel, GLUI_EditText& field, const std::string& text);
};
