// Every line the program writes goes through console::Line to the one
// destination the program chooses: the viewer's console writer, standard
// output or standard error, or nowhere. So no library prints for itself and
// no caller has to silence a stream.
#pragma once

#include <ostream>

namespace console {

// Where lines go from now on; nullptr: nowhere. Standard output until set.
void SetDestination(std::ostream* out);
std::ostream* Destination();

// One line: what is streamed into it, then its line end, flushed as
// std::endl does, when the line goes out of scope. Formats nothing when
// lines go nowhere.
class Line {
 public:
  Line() : out_(Destination()) {}
  ~Line() {
    if (out_) *out_ << std::endl;
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  template <typename T>
  Line& operator<<(const T& value) {
    if (out_) *out_ << value;
    return *this;
  }

 private:
  std::ostream* out_;
};

// Sends the lines to out while it lives (a test's string stream, or
// nullptr for nowhere), then back where they went before.
class Redirect {
 public:
  explicit Redirect(std::ostream* out) : saved_(Destination()) { SetDestination(out); }
  ~Redirect() { SetDestination(saved_); }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;

 private:
  std::ostream* saved_;
};

// The console is only a log: a reader that goes away (a pager or `head`
// that quits) must not end the program. On Windows it also makes standard
// output and error binary, so every byte is Linux's, and sets a console's
// output code page to 932, so the Shift-JIS lines show as Japanese. Call
// before the first line. The viewer's.
void Guard();

// The picture command's: as Guard, but the console's code page stays the
// user's; standard output and error write whole lines (text/whole_lines.h).
void GuardWholeLines();

}  // namespace console
