// Binary file fields in little-endian order, whatever the machine's.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Appends the value's bytes, least significant first, to a buffer whose
// capacity the caller has reserved.
template <typename Unsigned>
inline void PutLittle(std::vector<unsigned char>& out, Unsigned v) {
  for (size_t k = 0; k < sizeof v; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

inline void PutLittleFloat(std::vector<unsigned char>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLittle(out, bits);
}

inline void PutLittleDouble(std::vector<unsigned char>& out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLittle(out, bits);
}
