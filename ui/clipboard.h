// ImGui's copy and paste on the system's clipboard (the X CLIPBOARD
// selection, or the Win32 clipboard), so that text goes to and comes from
// other programs.
#pragma once

struct ImGuiIO;

namespace clipboard {

// Sets the hooks of the current ImGui context
// and starts the selection connection's reading between frames (once).
void install(ImGuiIO& io);

}  // namespace clipboard
