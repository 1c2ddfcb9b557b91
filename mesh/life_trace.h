// Whether an array still owes the trace line of its destruction.
// A copy is a new array and owes its own line. A move hands the contents,
// and with them the line, to the target; the emptied source stays quiet, so
// a set relocating its arrays past the reserved room prints nothing.
#pragma once

class LifeTrace {
 public:
  LifeTrace() = default;
  explicit LifeTrace(bool quiet) : quiet_(quiet) {}
  LifeTrace(const LifeTrace&) noexcept {}
  LifeTrace(LifeTrace&& other) noexcept : quiet_(other.quiet_) { other.quiet_ = true; }
  LifeTrace& operator=(const LifeTrace&) noexcept {
    quiet_ = false;
    return *this;
  }
  LifeTrace& operator=(LifeTrace&& other) noexcept {
    if (this != &other) {
      quiet_ = other.quiet_;
      other.quiet_ = true;
    }
    return *this;
  }

  bool Quiet() const { return quiet_; }

 private:
  bool quiet_ = false;
};
