// Evaluate runs the list a block of nodes at a time; each node's value must
// be, bit for bit (any NaN for a NaN), what DoOperation gives running the list for that node
// alone, over awkward values and node counts that do not fill the blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expr/binary_operator.h"
#include "expr/column_stack.h"
#include "expr/functions.h"
#include "expr/operand.h"
#include "expr/unary_operator.h"
#include "tests/expr/compile_output.h"
#include "tests/expr/counting_allocator.h"
#include "tests/expr/node_by_node.h"
#include "tests/expr/test_model.h"
#include "text/messages.h"

namespace {

using testmodel::Compile;
using testmodel::Model;
using testmodel::SegmentKey;

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Values at and around every domain edge of the operators.
const std::vector<double>& AwkwardValues() {
  static const std::vector<double> values = {
      0.0, -0.0, 1e-30, -1e-30, std::nextafter(1e-30, 1.0), std::nextafter(1e-30, 0.0),
      1e-20, -1e-20, std::nextafter(1e-20, 0.0), -std::nextafter(1e-20, 0.0),
      std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
      kNan, -kNan, kInf, -kInf, 1.0, -1.0, 0.5, -0.5, 2.0, -8.0, 1e300, -1e300, 710.0, -745.5,
      3.14159265358979, 1e-300, -2.5, 0.3333333333333333};
  return values;
}

// A model of count nodes: the awkward values paired in many ways, then
// seeded random ones; z is bound to the value segment, which starts awkward too.
std::unique_ptr<Model> MakeModel(std::size_t count, double t) {
  const std::vector<double>& awkward = AwkwardValues();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> any(-3.0, 3.0);
  std::vector<std::pair<double, double>> xy;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = awkward.size();
    if (i < n * n) {
      xy.push_back({awkward[i % n], awkward[(i / n) % n]});
    } else {
      xy.push_back({any(random), any(random)});
    }
  }
  auto model = std::make_unique<Model>(xy, t);
  for (std::size_t i = 0; i < count; ++i) model->Value(i) = awkward[(i * 7 + 3) % awkward.size()];
  model->expression.SetKey(SegmentKey("z", static_cast<unsigned int>(model->valueSeg), 0));
  return model;
}

// Compiles text, evaluates it in blocks and compares every node's bits
// with the node-by-node run; false when text does not compile.
bool ExpectSameAsNodeByNode(const std::string& text, std::size_t count, double t) {
  std::unique_ptr<Model> model = MakeModel(count, t);
  if (!Compile(model->expression, text).second) return false;
  const std::vector<double> expected = reference::NodeByNode(model->expression, model->nodes);
  EXPECT_TRUE(model->Evaluate());
  std::size_t differences = 0;
  for (std::size_t i = 0; i < count && differences < 3; ++i) {
    if (!reference::SameValue(expected[i], model->Value(i))) {
      ++differences;
      ADD_FAILURE() << text << " at node " << i << " of " << count << ", x = " << model->Coord(i, 0)
                    << ", y = " << model->Coord(i, 1) << ", t = " << t << ": node by node "
                    << expected[i] << ", in blocks " << model->Value(i);
    }
  }
  return true;
}

const std::size_t kNodeCounts[] = {0, 1, kBlockNodes - 1, kBlockNodes + 1, 6561};
const double kTimes[] = {0.7, -0.0, 1e-30, kNan};

TEST(BlockEvaluation, TableOfExpressionsMatchesNodeByNode) {
  const char* texts[] = {
      "x+y", "x-y", "x*y", "x/y", "x^y", "y^x", "-x", "+x", "abs(x)", "exp(x)", "sin(x)", "cos(x)",
      "sqrt(x)", "log(x)", "floor(x)", "x/0", "1/x", "x^0.5", "(-8)^(1/3)", "0^0", "x^-2",
      "2.0*t", "cos(t)+x", "t/t", "sqrt(t)*log(t)", "x*t-t/y", "PI", "3", "2*3/t",
      "z*2+z", "z/z-x", msg::kStartupExpression, "exp(-(x*x+y*y)*4)*cos(t)",
      "floor(x*5)/5+abs(y)^0.5", "sin(x)*cos(y)+sqrt(abs(x*y))-log(abs(x)+1)/exp(y)"};
  for (const char* text : texts) {
    for (const std::size_t count : kNodeCounts) {
      for (const double t : kTimes) {
        SCOPED_TRACE(testing::Message() << text << ", " << count << " nodes, t = " << t);
        ASSERT_TRUE(ExpectSameAsNodeByNode(text, count, t));
      }
    }
  }
}

// A random expression over the whole language, bracketed so that every
// operator is reached.
std::string RandomText(std::mt19937& random, int depth) {
  const char* leaves[] = {"x", "y", "t", "z", "PI", "0", "2", "0.5", "1", "0.00000000000000000001"};
  const char* signs[] = {"-", "+"};
  const char* operators[] = {"+", "-", "*", "/", "^"};
  std::uniform_int_distribution<int> pick(0, 99);
  const int choice = pick(random);
  if (depth == 0 || choice < 25) {
    return leaves[pick(random) % 10];
  }
  if (choice < 50) {
    // The argument is drawn before the name, the order in which GCC drew the
    // seed's texts so far. The name is a sign written as a call or any of the
    // language's functions.
    const std::string argument = RandomText(random, depth - 1);
    const std::size_t signCount = std::size(signs);
    const std::size_t k = static_cast<std::size_t>(pick(random)) % (signCount + kLanguageFunctionCount);
    const char* name = k < signCount ? signs[k] : kLanguageFunctions[k - signCount].name;
    return std::string(name) + "(" + argument + ")";
  }
  return "(" + RandomText(random, depth - 1) + operators[pick(random) % 5] +
         RandomText(random, depth - 1) + ")";
}

TEST(BlockEvaluation, SeededRandomExpressionsMatchNodeByNode) {
  std::mt19937 random(20261222);
  int compiled = 0;
  for (int n = 0; n < 300; ++n) {
    const std::string text = RandomText(random, 5);
    const std::size_t count = kNodeCounts[n % 5];
    const double t = kTimes[n % 4];
    SCOPED_TRACE(testing::Message() << text << ", " << count << " nodes, t = " << t);
    if (ExpectSameAsNodeByNode(text, count, t)) ++compiled;
    if (HasFailure()) return;
  }
  EXPECT_GT(compiled, 250);  // the generator writes the language, so nearly all compile
}

// Each piece count times, with the operators between them.
std::string Chain(const std::vector<std::string>& pieces, const std::vector<std::string>& operators,
                  int count) {
  std::string text = pieces[0];
  for (int i = 1; i < count; ++i) {
    text += operators[static_cast<std::size_t>(i) % operators.size()];
    text += pieces[static_cast<std::size_t>(i) % pieces.size()];
  }
  return text;
}

TEST(BlockEvaluation, LongChainsAndDeepNestingMatchNodeByNode) {
  // Every operator of a chain nests the rest of it, so these split
  // thousands of levels deep; a bracket per term nests the other way.
  std::string numbers, calls, leftNested;
  for (int i = 1; i <= 10000; ++i) numbers += (i > 1 ? "+" : "") + std::to_string(i);
  for (std::size_t i = 0; i < 3000; ++i) {
    calls += std::string(kLanguageFunctions[i % kLanguageFunctionCount].name) + "(";
  }
  calls += "x" + std::string(3000, ')');
  leftNested = std::string(3000, '(') + "x";
  for (int i = 0; i < 3000; ++i) leftNested += std::string(1, "+-*/^"[i % 5]) + "y)";
  // Two blocks for the long sum and where the value stack runs deep; fewer
  // nodes elsewhere keep the node-by-node run short.
  const struct {
    std::string text;
    std::size_t nodes;
  } cases[] = {
      {Chain({"x"}, {"+"}, 10000), kBlockNodes + 1},
      {numbers, 31},
      {Chain({"x", "y", "z", "t"}, {"*"}, 5000), 31},
      {Chain({"x", "y", "2"}, {"-"}, 5000), 31},
      {Chain({"x", "y", "0.5"}, {"/"}, 5000), 31},
      {Chain({"x", "y"}, {"^"}, 5000), 31},
      {Chain({"sin(x)", "y", "t", "z", "-x", "2"}, {"*", "-", "/", "+", "^"}, 10000), 31},
      {calls, kBlockNodes + 1},
      {leftNested, kBlockNodes + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    ASSERT_TRUE(ExpectSameAsNodeByNode(c.text, c.nodes, 0.7));
  }
}

TEST(BlockEvaluation, IllegalCodesPrintPerNodeInNodeOrderAcrossBlocks) {
  std::unique_ptr<Model> model = MakeModel(kBlockNodes + 3, 0.0);
  CExpression& e = model->expression;
  e.cmds.clear();
  e.cmds.push_back(std::make_unique<COperand>(1.0));
  e.cmds.push_back(std::make_unique<CUnaryOperator>(UNARY_CODE_COUNT));
  e.cmds.push_back(std::make_unique<COperand>(2.0));
  e.cmds.push_back(std::make_unique<CBinaryOperator>(7));
  e.valid = true;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(model->Evaluate());
  std::string expected;
  for (std::size_t i = 0; i < kBlockNodes + 3; ++i) {
    expected += std::string(msg::kErrIllegalOpr) + std::to_string(UNARY_CODE_COUNT) + "\n" +
                msg::kErrIllegalOpr + "7\n";
  }
  EXPECT_EQ(expected, testing::internal::GetCapturedStdout());
  for (std::size_t i = 0; i < kBlockNodes + 3; ++i) ASSERT_EQ(1.0, model->Value(i)) << i;
}

TEST(BlockEvaluation, WarmedUpEvaluateAllocatesNothing) {
  std::unique_ptr<Model> model = MakeModel(6561, 0.5);
  ASSERT_TRUE(Compile(model->expression, "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1+z/(x-y)").second);
  ASSERT_TRUE(model->Evaluate());
  const std::size_t before = AllocationCount();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(model->Evaluate());
  EXPECT_EQ(before, AllocationCount());
}

}  // namespace
