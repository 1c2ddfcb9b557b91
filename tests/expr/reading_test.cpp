// The reading --check shows is the compiler's own: its postfix is the
// compiler's token list for table texts and random ones full of unbracketed
// chains, and its bracketed text compiles to the same list.
#include "expr/reading.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "expr/compiler.h"
#include "expr/functions.h"
#include "text/console.h"

namespace {

// SetExp's split: the token texts in command order; empty when it fails.
std::vector<std::string> CompilerPostfix(std::string text) {
  console::Redirect quiet(nullptr);
  RemoveBlank(text);
  StripBracket(text);
  std::vector<CToken> tokens{CToken{text}};
  if (text.empty() || !SplitToken(0, tokens)) return {};
  std::vector<std::string> texts;
  for (const CToken& t : tokens) texts.push_back(t.text);
  return texts;
}

// Operands and unbracketed chains of every operator, signs, calls and
// brackets, so that chains of each kind meet.
std::string RandomText(std::mt19937& random, int depth) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* leaves[] = {"x", "y", "t", "2", "0.5", "PI"};
  const char operators[] = "+-*/^";
  std::string text;
  const int operands = 1 + pick(depth > 0 ? 4 : 1);
  for (int k = 0; k < operands; ++k) {
    if (k > 0) text += operators[pick(5)];
    const int shape = depth > 0 ? pick(5) : 0;
    if (shape == 0 || shape == 1) text += leaves[pick(6)];
    if (shape == 2) text += "(" + RandomText(random, depth - 1) + ")";
    if (shape == 3) text += std::string(kLanguageFunctions[pick(kLanguageFunctionCount)].name) + "(" +
                            RandomText(random, depth - 1) + ")";
    if (shape == 4) text += "-" + RandomText(random, 0);
  }
  return text;
}

std::vector<std::string> Texts() {
  std::vector<std::string> texts = {
      "1-x^2-y^2", "8/4/2", "x^2^3", "a", "-x-y", "1--x-y", "x*-y-2", "2^-x^2", "-(x)",
      "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1", "((x))-((y)-t)", "x/y*t/x/y", "cos(x)^sin(y)/2/3",
      "1 - x - y", "+x+-y"};
  std::mt19937 random(20261225);
  for (int k = 0; k < 500; ++k) texts.push_back(RandomText(random, 3));
  return texts;
}

TEST(Reading, PostfixIsTheCompilersAndTheBracketedTextCompilesToIt) {
  for (const std::string& text : Texts()) {
    SCOPED_TRACE(text);
    const std::vector<std::string> compiled = CompilerPostfix(text);
    const ExpressionReading reading = ReadExpression(text);
    ASSERT_EQ(reading.ok, !compiled.empty());
    if (!reading.ok) continue;
    EXPECT_EQ(reading.postfix, compiled);
    EXPECT_EQ(CompilerPostfix(reading.bracketed), compiled) << reading.bracketed;
    EXPECT_TRUE(ReadExpression(reading.bracketed).warnings.empty()) << reading.bracketed;
  }
}

TEST(Reading, EachWarningsTextReadsItsChainLeftToRight) {
  // The usual text's own reading brackets from the left, so it warns no more
  // about that chain.
  for (const std::string& text : Texts()) {
    SCOPED_TRACE(text);
    for (const ChainWarning& w : ReadExpression(text).warnings) {
      const ExpressionReading usual = ReadExpression(w.usual);
      ASSERT_TRUE(usual.ok) << w.usual;
      for (const ChainWarning& again : usual.warnings) EXPECT_NE(again.written, w.usual) << w.usual;
      EXPECT_NE(usual.bracketed, w.reading) << w.usual;
    }
  }
}

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += piece;
  return text;
}

// Operations nested count deep: y-(y-(...-t))*x, or x^x^...^y.
std::string Bracketed(int count) { return Repeated("(y-", count) + "t" + Repeated(")", count) + "*x"; }
std::string PowerChain(int count) { return Repeated("x^", count) + "y"; }

TEST(Reading, ADeeperTextGetsTheCompilersPostfixAndItsVariablesOnly) {
  // Just past the depth shown, and as deep as 64 KiB of each goes.
  const std::vector<std::pair<std::string, std::vector<std::string>>> texts = {
      {Bracketed(kMaxReadingDepth), {"y", "t", "x"}},
      {Bracketed(16 * 1024 - 2), {"y", "t", "x"}},
      {PowerChain(kMaxReadingDepth + 1), {"x", "y"}},
      {PowerChain(32 * 1024 - 1), {"x", "y"}},
  };
  for (const auto& [text, variables] : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    ASSERT_LE(text.size(), 64u * 1024);
    const ExpressionReading reading = ReadExpression(text);
    ASSERT_TRUE(reading.ok);
    EXPECT_TRUE(reading.tooDeep);
    EXPECT_TRUE(reading.bracketed.empty());
    EXPECT_TRUE(reading.warnings.empty());
    EXPECT_EQ(reading.postfix, CompilerPostfix(text));
    EXPECT_EQ(reading.variables, variables);
  }
}

TEST(Reading, ATextAsDeepAsShownIsReadWhole) {
  const ExpressionReading reading = ReadExpression(PowerChain(kMaxReadingDepth));
  ASSERT_TRUE(reading.ok);
  EXPECT_FALSE(reading.tooDeep);
  EXPECT_EQ(reading.bracketed, Repeated("x^(", kMaxReadingDepth - 1) + "x^y" + Repeated(")", kMaxReadingDepth - 1));
  EXPECT_EQ(reading.postfix, CompilerPostfix(PowerChain(kMaxReadingDepth)));
}

TEST(Reading, ATextThatDoesNotSplitIsNotRead) {
  for (const char* text : {"", "()", "sin(x", "x*", "(x)y", "foo(x)", "x+()"}) {
    EXPECT_FALSE(ReadExpression(text).ok) << text;
  }
}

}  // namespace
