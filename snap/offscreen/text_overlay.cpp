/*
 * Lays each text over the frame in the order given, so a later text covers an earlier one. A text
 * is first rasterised into a coverage mask of its own, which is then blended into the frame's RGBA
 * pixels, clipped at the frame's edges.
 */
#include "snap/offscreen/text_overlay.h"

#include <cmath>

void PaintTexts(const std::vector<DrawnText>& texts, const LabelFont& font, Frame& frame) {
  for (const DrawnText& t : texts) {
    const int width = font.TextWidth(t.text, t.size);
    const int ascent = font.Ascent(t.size);
    // An anchor of 0 starts the text at t.x, 0.5 centres it there and 1 ends it there.
    const int left = static_cast<int>(std::lround(t.x - t.anchor * width));
    const int top = static_cast<int>(std::lround(t.y)) - ascent;
    // A box of the text's width and two lines' height, room for descenders.
    const int boxHeight = static_cast<int>(std::ceil(t.size * 2.0));
    Coverage ink{width + 2, boxHeight, std::vector<unsigned char>(static_cast<std::size_t>(width + 2) * boxHeight, 0)};
    font.Draw(t.text, t.size, 1, 0, &ink);
    for (int y = 0; y < ink.height; ++y) {
      const int fy = top + y;
      if (fy < 0 || fy >= frame.height) continue;
      // The frames' rows run bottom first.
      unsigned char* row = &frame.rgba[static_cast<std::size_t>(frame.height - 1 - fy) * frame.width * 4];
      for (int x = 0; x < ink.width; ++x) {
        const int fx = left - 1 + x;
        const unsigned a = ink.value[static_cast<std::size_t>(y) * ink.width + x];
        if (fx < 0 || fx >= frame.width || a == 0) continue;
        unsigned char* d = row + static_cast<std::size_t>(fx) * 4;
        // Straight alpha, as the colour bar lays its ink.
        const unsigned da = d[3];
        // The resulting alpha times 255. It is above 0 because a is, so the division below holds
        // even over a fully transparent pixel.
        const unsigned outA255 = a * 255 + da * (255 - a);
        for (int c = 0; c < 3; ++c) {
          const unsigned num = t.rgb[c] * a * 255 + d[c] * da * (255 - a);
          d[c] = static_cast<unsigned char>((num + outA255 / 2) / outA255);
        }
        d[3] = static_cast<unsigned char>((outA255 + 127) / 255);
      }
    }
  }
}
