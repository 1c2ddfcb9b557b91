#include "app/console_backlog.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/console_writer.h"
#include "text/console.h"
#include "text/messages.h"

namespace console {

void Backlog::Add(const std::string& line) {
  if (line.empty() || gone_) return;
  if (dropped_ > 0) {
    const std::string notice = DroppedLine();
    if (Fits(notice.size() + line.size())) {
      Append(notice);
      dropped_ = 0;
    }
  }
  if (dropped_ == 0 && Fits(line.size())) {
    Append(line);
  } else {
    ++dropped_;
  }
}

void Backlog::AddDroppedCount() {
  if (dropped_ == 0 || gone_) return;
  Append(DroppedLine());
  dropped_ = 0;  // the exit handler comes here again
}

void Backlog::Took(std::size_t n) {
  head_ += n;
  if (head_ < pending_.size()) return;
  pending_.clear();  // all written: the buffer keeps its capacity
  head_ = 0;
}

void Backlog::ReaderGone() {
  gone_ = true;
  pending_.clear();
  head_ = 0;
}

// Bytes handed to the reader's write and not yet taken count as waiting.
bool Backlog::Fits(std::size_t more) const { return Waiting() + more <= kMaxPendingBytes; }

void Backlog::Append(const std::string& bytes) {
  // The written front goes once it is the larger part.
  if (head_ > 0 && head_ >= pending_.size() / 2) {
    pending_.erase(0, head_);
    head_ = 0;
  }
  pending_ += bytes;
}

std::string Backlog::DroppedLine() const {
  char line[160];
  std::snprintf(line, sizeof line, msg::kConsoleLinesDroppedFormat, dropped_);
  return std::string(line) + '\n';
}

void LineWriter::CommitRest() {
  if (line_.empty()) return;
  Commit(line_);
  line_.clear();
}

LineWriter::Clock::time_point LineWriter::FinishBy() {
  if (!finishing_) {
    finishing_ = true;
    finishBy_ = Clock::now() + std::chrono::milliseconds(kFinishMs);
  }
  return finishBy_;
}

LineWriter::int_type LineWriter::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  line_ += traits_type::to_char_type(ch);
  if (ch == '\n') CommitRest();
  return ch;
}

std::streamsize LineWriter::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
  return n;
}

namespace {

// Never destroyed: lines may be written until the very end.
LineWriter* writer = nullptr;

}  // namespace

void Open() {
  if (writer) return;
  writer = NewWriter();
  // Never destroyed either: lines may be written until the very end.
  SetDestination(new std::ostream(writer));
  std::atexit([] { WriteAll(); });
}

bool WriteSome() { return !writer || writer->WriteSome(); }

void WriteAll() {
  if (writer) writer->WriteAll();
}

}  // namespace console
