// Texts laid over a drawn frame in the label font: the axes' numbers and
// names and the title, placed as a drawing places them.
#pragma once

#include <vector>

#include "snap/figure/drawing.h"
#include "snap/offscreen/label_font.h"
#include "snap/picture/frame_writer.h"

void PaintTexts(const std::vector<DrawnText>& texts, const LabelFont& font, Frame& frame);
