#include "ui/glui_entry_web.h"

#include <GL/freeglut.h>

void WebEntry::type_into(GLUI& panel, GLUI_EditText& field, const std::string& text) {
  const int x = static_cast<int>((field.box_[0] + field.box_[2]) / 2);
  const int y = static_cast<int>((field.box_[1] + field.box_[3]) / 2);
  panel.input_.push_click(x, y);
  panel.input_.push_key(InputEvent::kKey, 'a' - 'a' + 1, kModCtrl);
  // Key by key, each without Ctrl as a typist's; the bytes of characters
  // past ASCII go too, and the field's filter drops them as it drops such
  // typed characters.
  for (const char c : text) panel.input_.push_key(InputEvent::kKey, static_cast<unsigned char>(c), 0);
  panel.input_.push_key(InputEvent::kKey, 13, 0);
  glutPostWindowRedisplay(panel.sub_window_);
}
