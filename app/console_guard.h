// The console is only a log: a reader that goes away (a pager or `head`
// that quits) must not end the viewer or the picture command.
#pragma once

// Call before the first line is written.
void GuardConsole();
