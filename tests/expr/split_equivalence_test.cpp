// The linear splitter against the rescanning one it replaced: for the fuzz
// corpus, every short text over the characters that matter and random
// longer ones, the same tokens, result and console lines, and the same
// bracket strip and root classification.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "expr/compiler.h"
#include "tests/expr/reference_split.h"
#include "text/console.h"

namespace {

struct Outcome {
  bool ok = false;
  std::string lines;
  std::vector<CToken> tokens;
};

// SetExp's steps up to the split, through either splitter.
template <typename Strip, typename Split>
Outcome Compile(std::string text, Strip strip, Split split) {
  Outcome out;
  std::ostringstream lines;
  console::Redirect capture(&lines);
  RemoveBlank(text);
  strip(text);
  if (!text.empty()) {
    out.tokens.reserve(text.size());
    out.tokens.push_back(CToken{text});
    out.ok = split(0, out.tokens);
  }
  out.lines = lines.str();
  return out;
}

void ExpectSameSplit(const std::string& text) {
  SCOPED_TRACE(text.substr(0, 60));
  const Outcome old = Compile(
      text, [](std::string& t) { reference::StripBracket(t); },
      [](int i, std::vector<CToken>& t) { return reference::SplitToken(i, t); });
  const Outcome now = Compile(
      text, [](std::string& t) { StripBracket(t); }, [](int i, std::vector<CToken>& t) { return SplitToken(i, t); });
  ASSERT_EQ(old.ok, now.ok);
  ASSERT_EQ(old.lines, now.lines);
  if (!old.ok) return;  // what a failed split leaves in the list is nobody's
  ASSERT_EQ(old.tokens.size(), now.tokens.size());
  for (std::size_t i = 0; i < old.tokens.size(); ++i) {
    ASSERT_EQ(old.tokens[i].text, now.tokens[i].text) << i;
    ASSERT_EQ(old.tokens[i].kind, now.tokens[i].kind) << i;
    ASSERT_EQ(old.tokens[i].code, now.tokens[i].code) << i;
  }
}

void ExpectSameSteps(const std::string& text) {
  SCOPED_TRACE(text);
  std::string old = text, now = text;
  reference::StripBracket(old);
  StripBracket(now);
  ASSERT_EQ(old, now);
  int p0 = -7, n0 = -7, k0 = -7, c0 = -7, p1 = -7, n1 = -7, k1 = -7, c1 = -7;
  std::ostringstream oldLines, nowLines;
  int r0, r1;
  {
    console::Redirect capture(&oldLines);
    r0 = reference::FindRootOperator(text, p0, n0, k0, c0);
  }
  {
    console::Redirect capture(&nowLines);
    r1 = FindRootOperator(text, p1, n1, k1, c1);
  }
  ASSERT_EQ(r0, r1);
  ASSERT_EQ(oldLines.str(), nowLines.str());
  ASSERT_EQ(std::vector<int>({p0, n0, k0, c0}), std::vector<int>({p1, n1, k1, c1}));
}

TEST(LinearSplit, EqualsTheRescanningSplitOnTheFuzzCorpus) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TV_SOURCE_DIR "/tests/expr/fuzz_corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The long seeds would take the rescanning split seconds (their point).
    if (text.size() > 8192) continue;
    ExpectSameSplit(text);
    ExpectSameSteps(text);
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST(LinearSplit, EqualsTheRescanningSplitOnEveryShortText) {
  // Every text of up to 5 pieces over the characters the rules tell apart.
  const std::vector<std::string> pieces = {"x", "1", "(", ")", "+", "-", "*", "/", "^", "sin", " "};
  std::vector<std::string> texts = {""};
  for (int len = 1; len <= 5; ++len) {
    std::vector<std::string> longer;
    for (const std::string& t : texts) {
      if (t.size() + 1 < static_cast<std::size_t>(len)) continue;
      for (const std::string& p : pieces) longer.push_back(t + p);
    }
    for (const std::string& t : longer) {
      ExpectSameSplit(t);
      ExpectSameSteps(t);
    }
    texts = std::move(longer);
  }
}

TEST(LinearSplit, EqualsTheRescanningSplitOnRandomLongerTexts) {
  const std::vector<std::string> pieces = {"x", "y", "2", ".", "PI", "(", ")", "(", ")", "+", "-", "*",
                                           "/", "^", "sin(", "sqrt(", "pow(", "()", " ", "\t"};
  std::mt19937 random(20270102);
  for (int k = 0; k < 20000; ++k) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % (k % 10 == 0 ? 400 : 30));
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    ExpectSameSplit(text);
    ExpectSameSteps(text);
    // Balanced ones split further before they fail, or split whole.
    std::string balanced = "(" + text;
    long depth = 0;
    std::string kept;
    for (const char ch : balanced) {
      if (ch == ')' && depth == 0) continue;
      depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
      kept += ch;
    }
    kept += std::string(static_cast<std::size_t>(depth), ')');
    ExpectSameSplit(kept);
  }
}

// A text of the language, nested up to depth: operands, signs, calls and
// brackets joined by every operator, so chains of each kind meet.
std::string Grammatical(std::mt19937& random, int depth) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* leaves[] = {"x", "y", "2", "0.5", "PI", "1e", "2(x)", "1..2"};
  const char* functions[] = {"sin", "sqrt", "floor", "pow", ""};
  const char operators[] = "+-*/^";
  std::string text;
  const int operands = 1 + pick(depth > 0 ? 5 : 2);
  for (int k = 0; k < operands; ++k) {
    if (k > 0) text += operators[pick(5)];
    if (pick(6) == 0) text += pick(2) ? "-" : "+";
    const int shape = depth > 0 ? pick(4) : 0;
    if (shape <= 1) text += leaves[pick(8)];
    if (shape == 2) text += "(" + Grammatical(random, depth - 1) + ")";
    if (shape == 3) text += std::string(functions[pick(5)]) + "(" + Grammatical(random, depth - 1) + ")";
  }
  return text;
}

TEST(LinearSplit, EqualsTheRescanningSplitOnRandomTextsOfTheLanguage) {
  // Most split whole; a few with one character dropped, doubled or
  // blanked, so that they fail somewhere deep inside.
  std::mt19937 random(31);
  for (int k = 0; k < 6000; ++k) {
    std::string text = Grammatical(random, 1 + k % 5);
    if (k % 3 == 0 && !text.empty()) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, text[at]); break;
        default: text.insert(at, 1, ' '); break;
      }
    }
    ExpectSameSplit(text);
    ExpectSameSteps(text);
  }
}

}  // namespace
