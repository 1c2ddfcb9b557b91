// Colour maps' tables: 256 colours from the lowest value to the highest,
// each channel 0..1.
#pragma once

extern const float kViridisTable[256][3];
extern const float kMagmaTable[256][3];
extern const float kCividisTable[256][3];
