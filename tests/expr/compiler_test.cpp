// The text-to-tokens stage: blank removal, bracket stripping, the root
// operator rule and the split.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/compiler.h"
#include "text/messages.h"

namespace {

// Checks the stages that turn expression text into tokens, each called directly: blanks go, outer
// brackets go, one root operator is chosen, and the split repeats that choice on the operands
// until only numbers, names and operators remain. The tokens come out with the right operand
// first, then the left, then the operator, so running them in order leaves the left value on top
// of the stack. Errors are printed as well as returned, so tests of failing texts capture stdout
// and compare it whole.
TEST(RemoveBlank, DeletesSpacesOnly) {
  std::string text = " s in (x) *\t2 ";
  RemoveBlank(text);
  EXPECT_EQ("sin(x)*\t2", text);
}

// The rule as written: peel one layer at a time, rescanning each time.
std::string StripBracketByLayers(std::string text) {
  while (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    int depth = 1;
    // The last character is left out: depth 0 before it means the first bracket closes early, as
    // at index 2 of "(a)+(b)", so the outer two are no pair. The depth at the end is not checked,
    // which is why "((x)" still loses a layer and becomes "(x".
    for (std::size_t p = 1; p + 1 < text.size(); ++p) {
      depth += text[p] == '(' ? 1 : text[p] == ')' ? -1 : 0;
      if (depth == 0) return text;
    }
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

TEST(StripBracket, Examples) {
  const std::pair<const char*, const char*> cases[] = {
      {"((x+y))", "x+y"}, {"(a)+(b)", "(a)+(b)"}, {"()", ""},       {"((((x))))", "x"},
      {"((a)+(b))", "(a)+(b)"}, {"(x))", "(x))"}, {"((x)", "(x"},   {")(", ")("},
      {"x", "x"},         {"", ""},               {"(()())", "()()"},
  };
  for (const auto& c : cases) {
    std::string text = c.first;
    StripBracket(text);
    EXPECT_EQ(c.second, text) << c.first;
  }
}

TEST(StripBracket, MatchesLayerByLayerRuleOnAllShortTexts) {
  // Every text of up to 10 characters over "(", ")" and "x".
  const char alphabet[] = {'(', ')', 'x'};
  for (int len = 0; len <= 10; ++len) {
    // There are 3^len texts of a length. Length 0 gives one, the empty text, and all lengths
    // together give 88573.
    int count = 1;
    for (int k = 0; k < len; ++k) count *= 3;
    for (int n = 0; n < count; ++n) {
      std::string text;
      // The base-3 digits of n, lowest first, choose the characters: for len 2 and n = 5 they are
      // 2 and 1, giving "x)".
      for (int k = 0, m = n; k < len; ++k, m /= 3) text += alphabet[m % 3];
      std::string stripped = text;
      StripBracket(stripped);
      ASSERT_EQ(StripBracketByLayers(text), stripped) << text;
    }
  }
}

struct RootCase {
  const char* text;
  int result;
  // pos is where the root token starts and next is the index just past it: 0 and 3 for "sin(x)". A
  // number or name covers the whole text, and code is -1 for numbers and for names other than PI.
  int pos, next, kind, code;  // when result is 0
  const char* message;        // printed line when result is not 0
};

// The leftmost binary + or - wins, then the leftmost *, then /, then a leading sign, then ^. So
// "a/b*c" splits at the * in position 3 although the / comes first, and "-x^2" is the negation of
// x^2. A sign right after another operator belongs to the operand, so "2*-3" splits at the *.
TEST(FindRootOperator, ClassifiesOrReports) {
  const RootCase cases[] = {
      {"1-2+3", 0, 1, 2, TOKEN_BINARY, 1, ""},
      {"a/b*c", 0, 3, 4, TOKEN_BINARY, 2, ""},
      {"a*b/c", 0, 1, 2, TOKEN_BINARY, 2, ""},
      {"8/4/2", 0, 1, 2, TOKEN_BINARY, 3, ""},
      {"2^3^2", 0, 1, 2, TOKEN_BINARY, 4, ""},
      {"-x^2", 0, 0, 1, TOKEN_UNARY, 1, ""},
      {"-x*y", 0, 2, 3, TOKEN_BINARY, 2, ""},
      {"+x", 0, 0, 1, TOKEN_UNARY, 0, ""},
      {"2*-3", 0, 1, 2, TOKEN_BINARY, 2, ""},
      {"x^-2", 0, 1, 2, TOKEN_BINARY, 4, ""},
      {"x/+y", 0, 1, 2, TOKEN_BINARY, 3, ""},
      {"(x)+y", 0, 3, 4, TOKEN_BINARY, 0, ""},
      {"x+(y", 0, 1, 2, TOKEN_BINARY, 0, ""},  // + ends the scan before the balance check
      {"x+", 0, 1, 2, TOKEN_BINARY, 0, ""},    // nor is a binary + or - at the end misplaced
      {"-", 0, 0, 1, TOKEN_UNARY, 1, ""},
      {"", 0, 0, 0, TOKEN_NUMBER, -1, ""},
      {"2.0", 0, 0, 3, TOKEN_NUMBER, -1, ""},
      {"2(x)", 0, 0, 4, TOKEN_NUMBER, -1, ""},
      {"PI", 0, 0, 2, TOKEN_NAME, 0, ""},
      {"pi", 0, 0, 2, TOKEN_NAME, -1, ""},
      {"1e", 0, 0, 2, TOKEN_NAME, -1, ""},
      {"sin(x)", 0, 0, 3, TOKEN_UNARY, 4, ""},
      {"floor(x+1)", 0, 0, 5, TOKEN_UNARY, 8, ""},
      {"sqrt((x))", 0, 0, 4, TOKEN_UNARY, 6, ""},
      {"(x", 2, 0, 0, 0, 0, msg::kErrBracket},
      {"x)", 2, 0, 0, 0, 0, msg::kErrBracket},
      {")x(", 2, 0, 0, 0, 0, msg::kErrBracket},
      {"2)+(3", 2, 0, 0, 0, 0, msg::kErrBracket},
      {"x*", 9, 0, 0, 0, 0, msg::kErrBinaryMisplaced},
      {"*x", 9, 0, 0, 0, 0, msg::kErrBinaryMisplaced},
      {"x^", 9, 0, 0, 0, 0, msg::kErrBinaryMisplaced},
      {"(x)y", 3, 0, 0, 0, 0, msg::kErrGroupFollowed},
      {"(a)(b)", 3, 0, 0, 0, 0, msg::kErrGroupFollowed},
      {"sin(x)y", 1, 0, 0, 0, 0, msg::kErrCallFollowed},
      {"sin()", 2, 0, 0, 0, 0, msg::kErrEmptyCall},
      {"pow(x)", 1, 0, 0, 0, 0, msg::kErrUnregistered},
      {"Sin(x)", 1, 0, 0, 0, 0, msg::kErrUnregistered},
      {"x(y)", 1, 0, 0, 0, 0, msg::kErrUnregistered},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects -7, so an output that is left unset fails; -1 would not show this, as it is
    // a real code here.
    int pos = -7, next = -7, kind = -7, code = -7;
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.result, FindRootOperator(c.text, pos, next, kind, code));
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.result == 0) {
      EXPECT_EQ("", out);
      EXPECT_EQ(c.pos, pos);
      EXPECT_EQ(c.next, next);
      EXPECT_EQ(c.kind, kind);
      EXPECT_EQ(c.code, code);
    } else {
      EXPECT_EQ(std::string(c.message) + "\n", out);
    }
  }
}

// Splits a whole text and gives the token texts joined by blanks; room, if
// given, gets the capacity the token texts keep.
std::string Split(const std::string& text, bool* ok, std::size_t* room = nullptr) {
  std::vector<CToken> tokens;
  // Each token of a successful split uses up at least one character, so this holds the whole
  // result without the vector growing.
  tokens.reserve(text.size());
  tokens.push_back(CToken{text});
  *ok = SplitToken(0, tokens);
  std::string joined;
  // The blank after every token, the last one included, lets a caller count tokens by counting
  // blanks, as the texts themselves have none.
  for (const CToken& t : tokens) joined += t.text + " ";
  if (room) {
    *room = 0;
    for (const CToken& t : tokens) *room += t.text.capacity();
  }
  return joined;
}

TEST(SplitToken, RightOperandFirstThenLeftThenOperator) {
  bool ok = false;
  // The - is the root, so its right operand y*2 is split first, into 2, y and *; then come x and
  // the -.
  std::vector<CToken> tokens{CToken{"x-y*2"}};
  tokens.reserve(8);
  ASSERT_TRUE(SplitToken(0, tokens));
  const std::vector<std::pair<std::string, int>> expected = {
      {"2", TOKEN_NUMBER}, {"y", TOKEN_NAME}, {"*", TOKEN_BINARY}, {"x", TOKEN_NAME}, {"-", TOKEN_BINARY}};
  ASSERT_EQ(expected.size(), tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(expected[i].first, tokens[i].text);
    EXPECT_EQ(expected[i].second, tokens[i].kind);
  }
  EXPECT_EQ("x sin ", Split("sin(x)", &ok));
  EXPECT_TRUE(ok);
}

// A binary + or - at the end, or a sign with nothing after it, passes FindRootOperator, so the
// failure shows only when the empty operand is split. "sin(())" gets here because its argument
// "()" strips to nothing, while "sin()" is reported as an empty call.
TEST(SplitToken, EmptyOperandFailsSilently) {
  for (const char* text : {"x-", "-", "x*-", "-()", "sin(())", "x*y+"}) {
    bool ok = true;
    testing::internal::CaptureStdout();
    Split(text, &ok);
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << text;
    EXPECT_FALSE(ok) << text;
  }
}

// The + itself is fine, so the piece named is its right operand "sin()"; the enclosing text adds
// no second line as the failure passes up.
TEST(SplitToken, ReportsInnermostFailingText) {
  bool ok = true;
  testing::internal::CaptureStdout();
  Split("x+sin()", &ok);
  EXPECT_EQ(std::string(msg::kErrEmptyCall) + "\n" + msg::kErrCannotInterpret + "sin()\n",
            testing::internal::GetCapturedStdout());
  EXPECT_FALSE(ok);
}

// Wraps inner in depth layers: "(", 2, "x" and "+y)" give "((x+y)+y)", which nests through left
// operands.
std::string Nested(const std::string& open, int depth, const std::string& inner,
                   const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(SplitToken, DeepNestingAndLongChainsSplit) {
  // Thousands of levels deep, in the order of shallow texts.
  const int depth = 2000;
  // A chain nests to the right, as its leftmost operator is the root and the rest is the right
  // operand: "x-y-y" gives "y y - x - ". The bracketed sums nest to the left, so all their y
  // tokens come before the x and all the + after it.
  const struct {
    std::string text, tokens;
  } cases[] = {
      {Nested("sin(", depth, "x", ")"), "x " + Repeated("sin ", depth)},
      {Nested("-(", depth, "x", ")"), "x " + Repeated("- ", depth)},
      {Nested("(", depth, "x", "+y)") + "+y",
       Repeated("y ", depth + 1) + "x " + Repeated("+ ", depth + 1)},
      {"x" + Repeated("^x", depth), "x " + Repeated("x ^ ", depth)},
      {"x" + Repeated("+x", depth), "x " + Repeated("x + ", depth)},
      {"x" + Repeated("-y", depth), "y " + Repeated("y - ", depth - 1) + "x - "},
      {"x" + Repeated("*-y", depth), "y - " + Repeated("y - * ", depth - 1) + "x * "},
  };
  for (const auto& c : cases) {
    bool ok = false;
    std::size_t room = 0;
    testing::internal::CaptureStdout();
    const std::string tokens = Split(c.text, &ok, &room);
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << c.text.substr(0, 40);
    EXPECT_TRUE(ok) << c.text.substr(0, 40);
    EXPECT_EQ(c.tokens, tokens) << c.text.substr(0, 40);
    // Short texts fit in the string itself; a token holding on to the room
    // of the text it was cut from would make this quadratic.
    const auto count = static_cast<std::size_t>(std::count(tokens.begin(), tokens.end(), ' '));
    // A short string reports its built-in capacity even for one character, so each token is
    // allowed the size of a string object. For "x" and 2000 times "^x", 4001 tokens from 4001
    // characters, that is 132033 with 32-byte strings; tokens that each kept the rest of the chain
    // would need millions.
    EXPECT_LE(room, count * sizeof(std::string) + c.text.size()) << c.text.substr(0, 40);
  }
}

TEST(SplitToken, ReportsTheFirstFailureInSplitOrder) {
  // Right operands go first, so where both operands fail the right one is
  // reported; a failure ends the split, so nothing else is.
  const struct {
    std::string text;
    const char* message;
    std::string part;
  } cases[] = {
      {"(x)y+sin(x", msg::kErrBracket, "sin(x"},
      {"sin(x)y-(x", msg::kErrBracket, "(x"},
      {"(a)(b)+x*", msg::kErrBinaryMisplaced, "x*"},
      {"x/(y)z^2", msg::kErrGroupFollowed, "(y)z"},
      {"x-y/(z)t", msg::kErrGroupFollowed, "(z)t"},
      {"x^sin()*y", msg::kErrEmptyCall, "sin()"},
      {"sqrt(x+sin(y)z)", msg::kErrCallFollowed, "sin(y)z"},
      {"exp(x(y))", msg::kErrUnregistered, "x(y)"},
      {"x**y", msg::kErrBinaryMisplaced, "*y"},
      {"-x^*y", msg::kErrBinaryMisplaced, "x^"},
      {"pow(x)*(y", msg::kErrBracket, "pow(x)*(y"},
      // The same at the far ends of chains thousands of operators long.
      {"sin()" + Repeated("+x", 3000), msg::kErrEmptyCall, "sin()"},
      {"x" + Repeated("+x", 3000) + "+(y", msg::kErrBracket, "(y"},
      {Nested("(", 3000, "(x)y", "+x)") + "+x", msg::kErrGroupFollowed, "(x)y"},
  };
  for (const auto& c : cases) {
    bool ok = true;
    testing::internal::CaptureStdout();
    Split(c.text, &ok);
    // Comparing the whole output also proves that the other bad operand, as in "(x)y+sin(x",
    // printed nothing.
    EXPECT_EQ(std::string(c.message) + "\n" + msg::kErrCannotInterpret + c.part + "\n",
              testing::internal::GetCapturedStdout())
        << c.text.substr(0, 40);
    EXPECT_FALSE(ok) << c.text.substr(0, 40);
  }
}

}  // namespace
