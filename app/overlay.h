// The title and frame-rate lines over the top-left corner of the viewport.
#pragma once

#include <cstddef>

void DrawOverlay();
void DrawString(float x, float y, void* font, const char* text);

// Counts one frame at time now (ms); once more than 500 ms have passed
// since lastTime, formats the rate into text, restarts the count and
// returns true.
bool CountFrame(int now, int& frames, int& lastTime, char* text, std::size_t size);
