// What both console writers share: the program's bytes gathered into whole
// lines, and the lines the reader has not taken, bounded by
// kMaxPendingBytes. Each platform's writer adds only how the bytes reach
// the reader (console_writer_posix.cpp, console_writer_win32.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <streambuf>
#include <string>

namespace console {

// Whole lines waiting for the reader, front first.
class Backlog {
 public:
  // A line past the bound is dropped and counted; once there is room again
  // the count goes first, as a line of its own. Nothing is kept once the
  // reader is gone.
  void Add(const std::string& line);
  // At the end: the count of the last lines dropped, even without a line
  // after them.
  void AddDroppedCount();

  const char* Front() const { return pending_.data() + head_; }
  std::size_t Waiting() const { return pending_.size() - head_; }
  // The reader took n bytes from the front.
  void Took(std::size_t n);
  // Nobody can read these lines or later ones.
  void ReaderGone();
  bool Gone() const { return gone_; }
  // Every byte written, or the reader gone.
  bool Drained() const { return gone_ || Waiting() == 0; }

 private:
  bool Fits(std::size_t more) const;
  void Append(const std::string& bytes);
  std::string DroppedLine() const;

  std::string pending_;  // whole lines the reader has not taken, from head_
  std::size_t head_ = 0;
  std::size_t dropped_ = 0;
  bool gone_ = false;
};

// The stream buffer behind console::Destination(): hands on whole lines.
class LineWriter : public std::streambuf {
 public:
  // Writes what waits as far as the reader takes it now; true when nothing
  // waits any more.
  virtual bool WriteSome() = 0;
  // Writes everything that waits, waiting for the reader until FinishBy().
  virtual void WriteAll() = 0;

 protected:
  using Clock = std::chrono::steady_clock;

  // One line with its newline, or at the end one without.
  virtual void Commit(const std::string& line) = 0;
  // Hands on a last line that has no newline.
  void CommitRest();
  // One deadline for every end, counted from the first call: the exit
  // handler after Quit gets no more.
  Clock::time_point FinishBy();

  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  std::string line_;  // the line being written, up to its newline
  bool finishing_ = false;
  Clock::time_point finishBy_;
};

// The platform's writer on standard output.
LineWriter* NewWriter();

}  // namespace console
