#include "app/quit.h"

#include <windows.h>

#include "app/console_writer.h"

namespace {

BOOL CALLBACK Hide(HWND window, LPARAM) {
  ShowWindow(window, SW_HIDE);
  return TRUE;
}

}  // namespace

void FinishConsole(Display*) {
  // As under X: the windows go while the program waits for the reader
  // (the writer's thread writes on meanwhile).
  if (!console::WriteSome()) EnumThreadWindows(GetCurrentThreadId(), Hide, 0);
  console::WriteAll();
}

Display* CurrentDisplay() { return nullptr; }
