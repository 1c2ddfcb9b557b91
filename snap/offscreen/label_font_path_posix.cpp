/*
 * Gives the fixed path where Debian's package installs the font.
 */
#include "snap/offscreen/label_font.h"

std::string LabelFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
