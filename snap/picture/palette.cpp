#include "snap/picture/palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxColours = 256;
// Colours are gathered into bins of 6 bits a channel: few enough to sort
// quickly, fine enough that a bin's spread (4 levels a channel) stays
// below what the eye sees on a lit gradient.
constexpr int kBinBits = 6;
constexpr int kBinShift = 8 - kBinBits;
constexpr int kBins = 1 << (3 * kBinBits);
constexpr int kRefinements = 3;
// No channel of a pixel is further than this from its palette colour. The
// colours that guarantee it come first: one for each occupied cell of 11
// bins a side (at most 6 x 6 x 6 = 216 cells), the midpoint of the
// pixels in it, within 22 levels of each of them.
constexpr int kMaxError = 24;
constexpr int kCellBins = 11;
constexpr int kCellsASide = (1 << kBinBits) / kCellBins + 1;

int BinOf(const unsigned char* p) {
  return ((p[0] >> kBinShift) << (2 * kBinBits)) | ((p[1] >> kBinShift) << kBinBits) |
         (p[2] >> kBinShift);
}

// The pixels that fell into one bin.
struct Bin {
  std::uint64_t sum[3] = {0, 0, 0};
  std::uint64_t count = 0;
  unsigned char first[3] = {0, 0, 0};  // the first pixel's colour
  unsigned char low[3] = {255, 255, 255}, high[3] = {0, 0, 0};  // their extremes
  int mean(int c) const { return static_cast<int>((sum[c] + count / 2) / count); }
};

// The largest channel difference between any of the bin's pixels and colour.
int WorstError(const Bin& bin, const unsigned char* colour) {
  int worst = 0;
  for (int c = 0; c < 3; ++c)
    worst = std::max({worst, std::abs(bin.high[c] - colour[c]), std::abs(colour[c] - bin.low[c])});
  return worst;
}

// Bins [begin, end) of the sorted list, cut at the median of their longest side.
struct Box {
  int begin, end;
};

int Spread(const std::vector<const Bin*>& bins, const Box& box, int* axis) {
  int best = -1;
  for (int c = 0; c < 3; ++c) {
    int low = 255, high = 0;
    for (int i = box.begin; i < box.end; ++i) {
      low = std::min(low, bins[i]->mean(c));
      high = std::max(high, bins[i]->mean(c));
    }
    if (high - low > best) {
      best = high - low;
      *axis = c;
    }
  }
  return best;
}

// Median cut: the box of the widest colour spread is halved, by pixel
// count along its longest side, until there are kMaxColours boxes; the
// widest spread is what bounds the largest colour error.
std::vector<Box> CutBoxes(std::vector<const Bin*>& bins, int most) {
  std::vector<Box> boxes{{0, static_cast<int>(bins.size())}};
  while (static_cast<int>(boxes.size()) < most) {
    int widest = -1, widestSpread = 0, widestAxis = 0;
    for (int b = 0; b < static_cast<int>(boxes.size()); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int axis = 0;
      const int spread = Spread(bins, boxes[b], &axis);
      if (spread > widestSpread) {
        widest = b;
        widestSpread = spread;
        widestAxis = axis;
      }
    }
    if (widest < 0) break;  // every box is one colour
    Box& box = boxes[widest];
    std::sort(bins.begin() + box.begin, bins.begin() + box.end,
              [widestAxis](const Bin* a, const Bin* b) { return a->mean(widestAxis) < b->mean(widestAxis); });
    std::uint64_t total = 0;
    for (int i = box.begin; i < box.end; ++i) total += bins[i]->count;
    std::uint64_t below = 0;
    int cut = box.begin + 1;
    for (int i = box.begin; i < box.end - 1; ++i) {
      below += bins[i]->count;
      cut = i + 1;
      if (2 * below >= total) break;
    }
    const Box upper{cut, box.end};
    box.end = cut;
    boxes.push_back(upper);
  }
  return boxes;
}

// The palette entry nearest to the bin's mean colour among those within
// kMaxError of all its pixels; the bin's cell colour always is.
int Nearest(const std::vector<unsigned char>& palette, int colours, const Bin& bin) {
  const int r = bin.mean(0), g = bin.mean(1), b = bin.mean(2);
  int best = 0, bestDistance = 1 << 30;
  for (int k = 0; k < colours; ++k) {
    const int dr = r - palette[3 * k], dg = g - palette[3 * k + 1], db = b - palette[3 * k + 2];
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance && WorstError(bin, &palette[3 * k]) <= kMaxError) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

// The cell of bin number i (BinOf), kCellBins bins a side.
int CellOf(int i) {
  constexpr int kMask = (1 << kBinBits) - 1;
  const int r = (i >> (2 * kBinBits)) / kCellBins, g = ((i >> kBinBits) & kMask) / kCellBins,
            b = (i & kMask) / kCellBins;
  return (r * kCellsASide + g) * kCellsASide + b;
}

// The palette's first colours: the midpoint of the pixels of each occupied
// cell, so that every pixel has a colour within kMaxError.
void CoverCells(const std::vector<Bin>& used, const std::vector<int>& binNumbers, std::vector<unsigned char>* palette) {
  constexpr int kCells = kCellsASide * kCellsASide * kCellsASide;
  std::vector<std::array<int, 6>> extremes(kCells, {255, 255, 255, 0, 0, 0});
  std::vector<bool> occupied(kCells, false);
  for (std::size_t i = 0; i < used.size(); ++i) {
    const int cell = CellOf(binNumbers[i]);
    occupied[cell] = true;
    for (int c = 0; c < 3; ++c) {
      extremes[cell][c] = std::min<int>(extremes[cell][c], used[i].low[c]);
      extremes[cell][3 + c] = std::max<int>(extremes[cell][3 + c], used[i].high[c]);
    }
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (!occupied[cell]) continue;
    for (int c = 0; c < 3; ++c)
      palette->push_back(static_cast<unsigned char>((extremes[cell][c] + extremes[cell][3 + c] + 1) / 2));
  }
}

}  // namespace

IndexedPicture ReduceColours(const Frame& frame) {
  const std::size_t w = static_cast<std::size_t>(frame.width), h = static_cast<std::size_t>(frame.height);
  // Only the bins that pixels fall into are kept, a few thousand of them;
  // slot maps a bin to its place in used.
  std::vector<std::int32_t> slot(kBins, -1);
  std::vector<Bin> used;
  std::vector<int> binNumbers;  // each used bin's BinOf
  bool exact = true;
  for (std::size_t i = 0; i < w * h; ++i) {
    const unsigned char* p = &frame.rgba[4 * i];
    const int number = BinOf(p);
    std::int32_t& s = slot[number];
    if (s < 0) {
      s = static_cast<std::int32_t>(used.size());
      used.emplace_back();
      binNumbers.push_back(number);
      std::copy(p, p + 3, used.back().first);
    }
    Bin& bin = used[s];
    if (!std::equal(p, p + 3, bin.first)) exact = false;
    for (int c = 0; c < 3; ++c) {
      bin.sum[c] += p[c];
      bin.low[c] = std::min(bin.low[c], p[c]);
      bin.high[c] = std::max(bin.high[c], p[c]);
    }
    ++bin.count;
  }
  exact = exact && used.size() <= kMaxColours;

  IndexedPicture picture;
  std::vector<unsigned char> index(used.size(), 0);  // each used bin's palette entry
  if (exact) {
    for (std::size_t i = 0; i < used.size(); ++i) {
      index[i] = static_cast<unsigned char>(i);
      picture.palette.insert(picture.palette.end(), used[i].first, used[i].first + 3);
    }
  } else {
    CoverCells(used, binNumbers, &picture.palette);
    const int covering = static_cast<int>(picture.palette.size() / 3);
    std::vector<const Bin*> order;
    for (const Bin& bin : used) order.push_back(&bin);
    for (const Box& box : CutBoxes(order, kMaxColours - covering)) {
      std::uint64_t sum[3] = {0, 0, 0}, count = 0;
      for (int i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) sum[c] += order[i]->sum[c];
        count += order[i]->count;
      }
      for (int c = 0; c < 3; ++c) picture.palette.push_back(static_cast<unsigned char>((sum[c] + count / 2) / count));
    }
    // Lloyd's refinement: each bin goes to its nearest palette colour
    // (which may lie in a neighbouring box), each colour of median cut
    // moves to the mean of its bins; a few rounds take most of the error
    // median cut leaves. The covering colours stay, so that the bound holds.
    const int colours = static_cast<int>(picture.palette.size() / 3);
    std::vector<int> nearest(used.size(), 0);
    for (int round = 0; round <= kRefinements; ++round) {
      for (std::size_t i = 0; i < used.size(); ++i) nearest[i] = Nearest(picture.palette, colours, used[i]);
      if (round == kRefinements) break;
      std::vector<std::uint64_t> sums(4 * static_cast<std::size_t>(colours), 0);
      for (std::size_t i = 0; i < used.size(); ++i) {
        for (int c = 0; c < 3; ++c) sums[4 * nearest[i] + c] += used[i].sum[c];
        sums[4 * nearest[i] + 3] += used[i].count;
      }
      for (int k = covering; k < colours; ++k) {
        const std::uint64_t count = sums[4 * k + 3];
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c)
          picture.palette[3 * k + c] = static_cast<unsigned char>((sums[4 * k + c] + count / 2) / count);
      }
    }
    for (std::size_t i = 0; i < used.size(); ++i) index[i] = static_cast<unsigned char>(nearest[i]);
  }
  picture.indices.resize(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    const unsigned char* row = &frame.rgba[4 * w * (h - 1 - y)];
    unsigned char* out = &picture.indices[w * y];
    for (std::size_t x = 0; x < w; ++x) out[x] = index[slot[BinOf(row + 4 * x)]];
  }
  return picture;
}
