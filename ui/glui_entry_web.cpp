#include "ui/glui_entry_web.h"

#include <GL/freeglut.h>

void WebEntry::type_into(GLUI& panel, GLUI_EditText& field, const std::string& text) {
  const int x = static_cast<int>((field.box_[0] + field.box_[2]) / 2);
  const int y = static_cast<int>((field.box_[1] + field.box_[3]) / 2);
  panel.input_.push_click(x, y);
  panel.input_.push_key(InputEvent::kKey, 'a' - 'a' + 1, kModCtrl);
  panel.input_.push_text(text);
  panel.input_.push_key(InputEvent::kKey, 13, 0);
  glutPostWindowRedisplay(panel.sub_window_);
}
