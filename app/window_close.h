// The window manager's close button ends the viewer as a quit key does.
#pragma once

// Registers the close callback on the main window.
void QuitOnWindowClose();
