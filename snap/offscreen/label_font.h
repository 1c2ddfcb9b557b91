// The font of the colour bar's labels: DejaVu Sans, rasterised with
// stb_truetype.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Where the font is, UTF-8: Debian's fonts-dejavu-core on Linux, and on
// Windows beside the program (label_font_path_posix.cpp, _win32.cpp).
std::string LabelFontPath();

// A grey-level picture: coverage 0..255 a pixel, top row first.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> value;
};

class LabelFont {
 public:
  LabelFont();
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  // False, with strerror's text or the reason, when the file cannot be used.
  bool Load(const std::string& path, std::string* error);

  // Width in pixels of text (UTF-8) at pixelHeight, and the distance from
  // the top of its line to its baseline.
  int TextWidth(const std::string& text, double pixelHeight) const;
  int Ascent(double pixelHeight) const;
  // Draws text into coverage with its line's top-left corner at (x, top).
  void Draw(const std::string& text, double pixelHeight, int x, int top, Coverage* coverage) const;

 private:
  struct Face;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
};
