// Tables over one blank-free text that answer in constant time what a scan
// of any span of it outside brackets would find, so that splitting a text
// of n characters takes time in proportion to n however deep it nests.
//
// Depth is counted from the start of the whole text; a span's own depth at
// a position is the difference to the depth at the span's start. A ")"
// pairs with the nearest open "(" before it wherever the span starts, so
// pairs found over the whole text are the pairs of every span.
#pragma once

#include <string>
#include <vector>

#include "expr/compile_error.h"

// Characters [begin, end) of the indexed text.
struct TextSpan {
  int begin = 0;
  int end = 0;
  int size() const { return end - begin; }
  bool empty() const { return begin == end; }
};

// How a span divides: at an operator, or as a leaf or a call (the fields
// of FindRootOperator, relative to the span's start), or the rule it breaks.
struct SpanRoot {
  CompileRule rule = CompileRule::kNone;
  int pos = 0, next = 0, kind = -1, code = -1;
};

class SplitIndex {
 public:
  // Keeps a reference: text must outlive the index and stay unchanged.
  explicit SplitIndex(const std::string& text);

  const std::string& text() const { return text_; }
  std::string Text(TextSpan span) const {
    return text_.substr(static_cast<std::size_t>(span.begin), static_cast<std::size_t>(span.size()));
  }

  // The span without the brackets that enclose all of it, as often as they
  // do; in time proportional to the layers removed.
  TextSpan Strip(TextSpan span) const;

  // FindRootOperator's classification of the span, printing nothing.
  SpanRoot FindRoot(TextSpan span) const;

 private:
  // What a position can be to a scan outside brackets.
  enum Class { kClose, kOpen, kAddSub, kMul, kDiv, kPow, kNonDigit, kClassCount };

  // First position q >= p of the class whose depth before q is the depth
  // before p; the text's length when there is none.
  int NextAtDepth(Class c, int p) const {
    return next_[static_cast<std::size_t>(c) * (length_ + 1) + static_cast<std::size_t>(p)];
  }

  SpanRoot ClassifyOperand(TextSpan span) const;

  const std::string& text_;
  std::size_t length_;
  std::vector<int> depthBefore_;  // depth before each position, and at the end
  std::vector<int> next_;         // kClassCount rows of length_ + 1
};
