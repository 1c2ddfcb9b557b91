// The text-to-tokens stage: blank removal, bracket stripping, the root
// operator rule and the recursive split.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/compiler.h"
#include "text/messages.h"

namespace {

TEST(RemoveBlank, DeletesSpacesOnly) {
  std::string text = " s in (x) *\t2 ";
  RemoveBlank(text);
  EXPECT_EQ("sin(x)*\t2", text);
}

// The rule as written: peel one layer at a time, rescanning each time.
std::string StripBracketByLayers(std::string text) {
  while (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    int depth = 1;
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
    int count = 1;
    for (int k = 0; k < len; ++k) count *= 3;
    for (int n = 0; n < count; ++n) {
      std::string text;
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
  int pos, next, kind, code;  // when result is 0
  const char* message;        // printed line when result is not 0
};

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

// Splits a whole text and gives the token texts joined by blanks.
std::string Split(const std::string& text, bool* ok) {
  std::vector<CToken> tokens;
  tokens.reserve(text.size());
  tokens.push_back(CToken{text});
  *ok = SplitToken(0, tokens);
  std::string joined;
  for (const CToken& t : tokens) joined += t.text + " ";
  return joined;
}

TEST(SplitToken, RightOperandFirstThenLeftThenOperator) {
  bool ok = false;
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

TEST(SplitToken, EmptyOperandFailsSilently) {
  for (const char* text : {"x-", "-", "x*-", "-()", "sin(())", "x*y+"}) {
    bool ok = true;
    testing::internal::CaptureStdout();
    Split(text, &ok);
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << text;
    EXPECT_FALSE(ok) << text;
  }
}

TEST(SplitToken, ReportsInnermostFailingText) {
  bool ok = true;
  testing::internal::CaptureStdout();
  Split("x+sin()", &ok);
  EXPECT_EQ(std::string(msg::kErrEmptyCall) + "\n" + msg::kErrCannotInterpret + "sin()\n",
            testing::internal::GetCapturedStdout());
  EXPECT_FALSE(ok);
}

std::string Nested(const std::string& open, int depth, const std::string& inner,
                   const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(SplitToken, NestingUpToTheBoundSplits) {
  bool ok = false;
  testing::internal::CaptureStdout();
  const std::string tokens = Split(Nested("sin(", kMaxSplitDepth, "x", ")"), &ok);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_TRUE(ok);
  EXPECT_EQ("x " + Nested("sin ", kMaxSplitDepth, "", ""), tokens);
}

TEST(SplitToken, DeeperNestingFailsWithMessage) {
  // Nested calls and signs, and operator chains of the same depth.
  const std::string tooDeep = Nested("sin(", kMaxSplitDepth + 1, "x", ")");
  std::string powers = "x", sums = "x";
  for (int i = 0; i <= kMaxSplitDepth; ++i) powers += "^x", sums += "+x";
  for (const std::string& text : {tooDeep, Nested("-(", 6000, "x", ")"), powers, sums}) {
    bool ok = true;
    testing::internal::CaptureStdout();
    Split(text, &ok);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(0u, out.find(std::string(msg::kErrTooDeep) + "\n" + msg::kErrCannotInterpret))
        << out.substr(0, 80);
    EXPECT_EQ(2, std::count(out.begin(), out.end(), '\n')) << "one report only";
  }
}

}  // namespace
