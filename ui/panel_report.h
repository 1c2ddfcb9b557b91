// What one panel frame reports: the strip height its controls need and the
// controls that fired, in the order they fired. A frame only draws and
// fills this in; whatever shows the panel (a GLUT sub-window, or a strip
// of the program's own canvas) places the strip and runs the callbacks
// after the frame. A plain value: no allocation per frame.
#pragma once

typedef void (*GLUI_Update_CB)(int id);

struct PanelReport {
  struct Fired {
    GLUI_Update_CB cb;
    int id;
  };
  // A frame takes in at most one press, release or key (the input queue
  // trickles them) and only the control ImGui holds active acts on it, so
  // one control fires a frame: the room is ample.
  static constexpr int kCapacity = 8;

  // Height the strip needs to show every control, in pixels.
  int strip_h = 0;

  // Returns false, keeping nothing, when the list is full.
  bool add(GLUI_Update_CB cb, int id) {
    if (count_ == kCapacity) return false;
    fired_[count_++] = Fired{cb, id};
    return true;
  }
  int size() const { return count_; }
  const Fired* begin() const { return fired_; }
  const Fired* end() const { return fired_ + count_; }

 private:
  int count_ = 0;
  Fired fired_[kCapacity] = {};
};
