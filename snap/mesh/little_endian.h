// Binary file fields in little-endian order, whatever the machine's,
// written into a buffer sized beforehand: no capacity check per byte.
#pragma once

#include <cstdint>
#include <cstring>

class LittleEndian {
 public:
  explicit LittleEndian(unsigned char* at) : at_(at) {}

  template <typename Unsigned>
  void Put(Unsigned v) {
    for (size_t k = 0; k < sizeof v; ++k) *at_++ = static_cast<unsigned char>(v >> (8 * k));
  }
  void PutFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(bits);
  }
  void PutDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(bits);
  }
  void PutByte(unsigned char v) { *at_++ = v; }

 private:
  unsigned char* at_;
};
