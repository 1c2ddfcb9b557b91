// Row storage, as the value blocks of node arrays and the element rows of
// element arrays hold it: count rows of width values, one after another.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rows {

// Values in count rows of width; a negative count or width holds none
// rather than a huge number.
inline std::size_t Extent(int count, int width) {
  return static_cast<std::size_t>(std::max(count, 0)) * static_cast<std::size_t>(std::max(width, 0));
}

// Gives the rows a new width: each row's old values at its front, the
// values after them zero.
template <typename T>
void Widen(std::vector<T>& values, int count, int oldWidth, int newWidth) {
  std::vector<T> widened(Extent(count, newWidth));
  if (oldWidth > 0) {
    for (int r = 0; r < count; ++r) {
      std::copy_n(values.begin() + static_cast<std::size_t>(r) * oldWidth, oldWidth,
                  widened.begin() + static_cast<std::size_t>(r) * newWidth);
    }
  }
  values.swap(widened);
}

// Copies count entries of len values, held one after another in src, into
// positions offset .. offset + len - 1 of every row.
template <typename T>
void CopyIn(const T* src, int count, int len, std::vector<T>& values, int width, int offset) {
  if (count <= 0) return;
  if (len == width) {  // the only segment: the rows are the entries
    std::copy_n(src, Extent(count, len), values.data());
    return;
  }
  T* row = values.data() + offset;
  for (int r = 0; r < count; ++r, row += width, src += len) std::copy_n(src, len, row);
}

}  // namespace rows
