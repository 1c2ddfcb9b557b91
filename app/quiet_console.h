// Silences std::cout while it lives: the picture command, and the tests and
// benchmarks that build meshes, do not show the data model's trace lines.
#pragma once

#include <iostream>
#include <streambuf>

class QuietConsole {
 public:
  QuietConsole() : saved_(std::cout.rdbuf(&null_)) {}
  ~QuietConsole() { std::cout.rdbuf(saved_); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  struct NullBuffer : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  NullBuffer null_;
  std::streambuf* saved_;
};
