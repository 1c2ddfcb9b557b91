// The expression holder: compile output, values at nodes, keys and Evaluate.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "expr/binary_operator.h"
#include "expr/compiler.h"
#include "expr/expression.h"
#include "expr/operand.h"
#include "expr/unary_operator.h"
#include "text/messages.h"
#include "mesh/node_ary.h"
#include "tests/expr/compile_output.h"
#include "tests/expr/test_model.h"

namespace {

using testmodel::Compile;
using testmodel::FixedKey;
using testmodel::Model;
using testmodel::SegmentKey;

// SetExp prints this line before anything else, even for empty text, so the expected outputs below
// are built on it.
const std::string kSetExpLine = std::string(msg::kSetExp) + "\n";

// The whole output of a compile that fails on the structure of the text: the rule's message, then
// the part that could not be read. No listing comes between them, whereas an unknown name or a too
// large number is reported only after the listing.
std::string CannotInterpret(const std::string& message, const std::string& text) {
  return kSetExpLine + message + "\n" + msg::kErrCannotInterpret + text + "\n";
}

struct ConsoleCase {
  std::string text;
  std::string output;  // after "SetExp->"
  bool ok;
};

// The listing is postfix with the right operand first, so "1-2+3" gives "3 2 + 1 -", which means
// 1-(2+3). Three outcomes are told apart: a listing alone, a listing followed by an error about
// one operand, and nothing after the header when the text or an operand is empty.
TEST(SetExp, ConsoleOutputByteForByte) {
  // 1 followed by 309 zeros is 1e309, above the largest double of about 1.8e308, so the literal
  // overflows when it is converted.
  const std::string over = "1" + std::string(309, '0');
  const ConsoleCase cases[] = {
      {msg::kStartupExpression, "0.1 t 2.0 * y y * x x * + sqrt 10 * - sin * \n", true},
      {"1-2+3", "3 2 + 1 - \n", true},
      {"((x)+(y))", "y x + \n", true},
      {"((((x))))", "x \n", true},
      {"2*-3", "3 - 2 * \n", true},
      {"-x^2", "2 x ^ - \n", true},
      {"PI*2", "2 PI * \n", true},
      {"2(x)", "2(x) \n", true},
      {"s in (x)", "x sin \n", true},
      {"pi", std::string("pi \n") + msg::kErrUnknownOperand + "pi\n", false},
      {"1e-3", std::string("3 1e - \n") + msg::kErrUnknownOperand + "1e\n", false},
      {"x\t", std::string("x\t \n") + msg::kErrUnknownOperand + "x\t\n", false},
      {over, over + " \n" + msg::kErrNumberTooLarge + "\n", false},
      {"", "", false},
      {"   ", "", false},
      {"()", "", false},
      {"x-", "", false},
      {"-", "", false},
      {"x*-", "", false},
      {"-()", "", false},
      {"sin(())", "", false},
  };
  // A new model for each case keeps the keys and commands of one text from reaching the next.
  for (const ConsoleCase& c : cases) {
    SCOPED_TRACE(c.text);
    Model model({{0.0, 0.0}});
    const auto [out, ok] = Compile(model.expression, c.text);
    EXPECT_EQ(kSetExpLine + c.output, out);
    EXPECT_EQ(c.ok, ok);
    // The valid flag has to agree with the returned result, because Evaluate relies on it later.
    // The text is kept even when the compile fails.
    EXPECT_EQ(c.ok, model.expression.valid);
    EXPECT_EQ(c.text, model.expression.expText);
  }
}

// The message quotes the smallest part that broke a rule, not the whole text: "1+(x*)" reports
// "x*". For "x+y)*(2" the text is split at "+" first, so only the right part "y)*(2" is quoted.
TEST(SetExp, ErrorsNameTheInnermostText) {
  const std::pair<const char*, std::string> cases[] = {
      {"x(y)", CannotInterpret(msg::kErrUnregistered, "x(y)")},
      {"Sin(x)", CannotInterpret(msg::kErrUnregistered, "Sin(x)")},
      {"(x", CannotInterpret(msg::kErrBracket, "(x")},
      {"x)", CannotInterpret(msg::kErrBracket, "x)")},
      {"sin(x", CannotInterpret(msg::kErrBracket, "sin(x")},
      {"x*", CannotInterpret(msg::kErrBinaryMisplaced, "x*")},
      {"*x", CannotInterpret(msg::kErrBinaryMisplaced, "*x")},
      {"(x)y", CannotInterpret(msg::kErrGroupFollowed, "(x)y")},
      {"sin(x)y", CannotInterpret(msg::kErrCallFollowed, "sin(x)y")},
      {"sin()", CannotInterpret(msg::kErrEmptyCall, "sin()")},
      {"x+sin()", CannotInterpret(msg::kErrEmptyCall, "sin()")},
      {"1+(x*)", CannotInterpret(msg::kErrBinaryMisplaced, "x*")},
      // A ")" before its "(" is unbalanced, not a hidden part of the text.
      {")x(", CannotInterpret(msg::kErrBracket, ")x(")},
      {"2)+(3", CannotInterpret(msg::kErrBracket, "2)+(3")},
      {"x+y)*(2", CannotInterpret(msg::kErrBracket, "y)*(2")},
  };
  for (const auto& c : cases) {
    Model model({{0.0, 0.0}});
    const auto [out, ok] = Compile(model.expression, c.first);
    // The full output is compared, so an enclosing part that printed a second message on the way
    // out would fail here.
    EXPECT_EQ(c.second, out) << c.first;
    EXPECT_FALSE(ok) << c.first;
    EXPECT_FALSE(model.expression.valid) << c.first;
  }
}

// The same failures seen through compileError(), which also covers those that print nothing. For
// "(x*-)^2" the part is "-", since the missing operand belongs to the sign inside the brackets,
// not to "*" or "^". "1e999" breaks the unknown name rule rather than the number rule, because the
// language has no exponent notation.
TEST(SetExp, RecordsTheRuleAFailedCompileBrokeAndWhere) {
  const struct {
    const char* text;
    CompileRule rule;
    const char* part;
    const char* operatorText;
  } cases[] = {
      {"x+y", CompileRule::kNone, "", ""},
      {" ", CompileRule::kEmptyText, "", ""},
      {"( )", CompileRule::kEmptyBrackets, "( )", ""},
      {"x+()", CompileRule::kEmptyBrackets, "x+()", "+"},
      {"sin(())", CompileRule::kEmptyBrackets, "sin(())", "sin"},
      {"()*x", CompileRule::kEmptyBrackets, "()*x", "*"},
      {"x-", CompileRule::kMissingOperand, "x-", "-"},
      {"(x*-)^2", CompileRule::kMissingOperand, "-", "-"},
      {"x+sin(x", CompileRule::kBracket, "sin(x", ""},
      {"x^", CompileRule::kMisplaced, "x^", ""},
      {"2*(x)y", CompileRule::kGroupFollowed, "(x)y", ""},
      {"sin(x)y", CompileRule::kCallFollowed, "sin(x)y", ""},
      {"x+sin()", CompileRule::kEmptyCall, "sin()", ""},
      {"pow(x)", CompileRule::kUnregistered, "pow(x)", ""},
      {"pi*x", CompileRule::kUnknownName, "pi", ""},
      {"1e999", CompileRule::kUnknownName, "1e999", ""},
      {"x*1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000",
       CompileRule::kNumberTooLarge, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text).substr(0, 20));
    Model model({{0.0, 0.0}});
    model.expression.SetExp("x*x");  // a failure after a success, and the reverse, both set it
    const auto [out, ok] = Compile(model.expression, c.text);
    const CompileError& error = model.expression.compileError();
    EXPECT_EQ(c.rule == CompileRule::kNone, ok);
    EXPECT_EQ(c.rule, error.rule);
    // A null part stands for the text without its leading "x*", which saves writing the long
    // number a second time.
    EXPECT_EQ(c.part ? c.part : std::string(c.text).substr(2), error.part);
    EXPECT_EQ(c.operatorText, error.operatorText);
  }
}

// One text with the coordinates and time it is run at, and the value that node must get.
struct ValueCase {
  const char* text;
  double x, y, t;
  double expected;
};

// Operators of a chain group to the right: 8/4/2 is 8/(4/2) = 4, and x-y-1 at 0.5, 0.25 is
// 0.5-(0.25-1) = 1.25. Where "*" and "/" mix, the split is at "*" first, which gives the two
// groupings noted in the table. Results outside the domain of sqrt, log and division become 0,
// while the infinity of exp(1000) and the NaN of a fractional power of -8 pass through unchanged.
TEST(Evaluate, ValueAtNode) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const ValueCase cases[] = {
      {msg::kStartupExpression, 0.5, 0.25, 1.0, std::sin(10 * std::sqrt(0.3125) - 2.0) * 0.1},
      {"1-2+3", 0, 0, 0, -4.0},
      {"x-y-1", 0.5, 0.25, 0, 1.25},
      {"8/4/2", 0, 0, 0, 4.0},
      {"2^3^2", 0, 0, 0, 512.0},
      {"-x^2", 0.5, 0, 0, -0.25},
      {"2*-3", 0, 0, 0, -6.0},
      {"x/y*t", 1.0, 4.0, 2.0, 0.5},    // (x/y)*t
      {"x*y/t", 1.0, 4.0, 2.0, 2.0},    // x*(y/t)
      {"x^-2", 0.5, 0, 0, 4.0},
      {"x/+y", 1.0, 4.0, 0, 0.25},
      {"x * x", 3.0, 0, 0, 9.0},
      {"PI*2", 0, 0, 0, 2 * 3.14159265358979},
      {"2(x)", 5.0, 0, 0, 2.0},
      {"1.2.3", 0, 0, 0, 1.2},
      {".5", 0, 0, 0, 0.5},
      {"2*3", 0.7, 0.1, 0, 6.0},
      {"sqrt(-4)", 0, 0, 0, 0.0},
      {"log(-1)", 0, 0, 0, 0.0},
      {"log(0)", 0, 0, 0, 0.0},
      {"x/0", 3.0, 0, 0, 0.0},
      {"1/0.000000000000000000001", 0, 0, 0, 0.0},    // 1e-21
      {"1/0.00000000000000000001", 0, 0, 0, 1e20},    // 1e-20 still divides
      {"exp(1000)", 0, 0, 0, inf},
      {"(-8)^(1/3)", 0, 0, 0, nan},
      {"0^0", 0, 0, 0, 1.0},
      {"floor(-0.5)", 0, 0, 0, -1.0},
      {"abs(-0)", 0, 0, 0, 0.0},
      {"cos(x)+abs(y)", 0.0, -2.0, 0, 3.0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    Model model({{c.x, c.y}}, c.t);
    ASSERT_TRUE(Compile(model.expression, c.text).second);
    // Asserted, because Value would otherwise return what the node held before and the comparison
    // would mislead.
    ASSERT_TRUE(model.Evaluate());
    const double v = model.Value(0);
    // NaN is unequal to itself, so it needs a check of its own.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(v)) << v;
    } else {
      EXPECT_DOUBLE_EQ(c.expected, v);
      // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign is checked apart. It matters for
      // "abs(-0)", where the operand is a negative zero, and for the guarded functions, which must
      // give plain 0.
      if (c.expected == 0.0) {
        EXPECT_FALSE(std::signbit(v));
      }
    }
  }
}

// An anchor worked out apart from the formula in the table: x*x+y*y is 0.3125, ten times its root
// is about 5.59, less 2.0*t leaves 3.59, and a tenth of its sine is about -0.0434.
TEST(Evaluate, StartupExpressionNearMinus0043) {
  Model model({{0.5, 0.25}}, 1.0);
  Compile(model.expression, msg::kStartupExpression);
  ASSERT_TRUE(model.Evaluate());
  EXPECT_NEAR(-0.043, model.Value(0), 0.0005);
}

// Underflow must not be treated like the overflow that SetExp rejects, although strtod may report
// a range error for both.
TEST(Evaluate, UnderflowingNumberCompilesToItsTinyValue) {
  // strtod's own result is kept: a subnormal, or 0 below the subnormals.
  const std::string subnormal = "0." + std::string(310, '0') + "1";
  // The first literal is 1e-311, below DBL_MIN but still a subnormal; this one is 1e-331, below
  // the smallest subnormal of about 4.9e-324, so it becomes 0.
  const std::string belowAll = "0." + std::string(330, '0') + "1";
  Model model({{0.0, 0.0}});
  std::string out;
  bool ok = false;
  std::tie(out, ok) = Compile(model.expression, subnormal);
  EXPECT_EQ(kSetExpLine + subnormal + " \n", out);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(model.Evaluate());
  EXPECT_GT(model.Value(0), 0.0);
  EXPECT_LT(model.Value(0), DBL_MIN);

  // Adding x shows that the zero is an ordinary operand: 0 + 2.5 must give exactly 2.5.
  std::tie(out, ok) = Compile(model.expression, belowAll + "+x");
  ASSERT_TRUE(ok);
  // Set after the compile on purpose: coordinates are read when Evaluate runs, not when the text
  // is compiled.
  model.Coord(0, 0) = 2.5;
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(2.5, model.Value(0));
}

// The guard for a zero divisor works node by node; the nodes before and after the middle one keep
// their true quotients.
TEST(Evaluate, DivisionByZeroOnlyAtThatNode) {
  Model model({{1.0, 2.0}, {1.0, 0.0}, {3.0, -4.0}});
  Compile(model.expression, "x/y");
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(0.5, model.Value(0));
  EXPECT_EQ(0.0, model.Value(1));
  EXPECT_EQ(-0.75, model.Value(2));
}

TEST(Evaluate, FeedsEveryUseOfAVariable) {
  Model model({{3.0, 0.0}, {-2.0, 0.0}});
  Compile(model.expression, "x*x-y");
  // The listing is "y x x * -", so y is command 0 and x is commands 1 and 2. Uses are indexes into
  // cmds, and Evaluate feeds the key's value to each of them; a missed index would leave one
  // factor stale.
  EXPECT_EQ((std::vector<unsigned int>{1, 2}), model.expression.keys[0].uses);
  EXPECT_EQ(std::vector<unsigned int>{0}, model.expression.keys[1].uses);
  EXPECT_TRUE(model.expression.IsKeyUsed("x"));
  EXPECT_FALSE(model.expression.IsKeyUsed("t"));
  // A name that is not registered counts as unused rather than as an error.
  EXPECT_FALSE(model.expression.IsKeyUsed("z"));
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(9.0, model.Value(0));
  EXPECT_EQ(4.0, model.Value(1));
}

// With no variable to feed, the target must still be written at every node, and the coordinates
// must stay as they were.
TEST(Evaluate, ConstantExpressionFillsEveryNodeAndLeavesOtherData) {
  Model model({{0.1, 0.2}, {0.3, 0.4}});
  Compile(model.expression, "2*3");
  EXPECT_FALSE(model.expression.IsKeyUsed("t"));
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(6.0, model.Value(0));
  EXPECT_EQ(6.0, model.Value(1));
  EXPECT_EQ(0.3, model.Coord(1, 0));
  EXPECT_EQ(0.4, model.Coord(1, 1));
}

TEST(Evaluate, FixedKeyValueFollowsSetKey) {
  Model model({{0.0, 0.0}});
  Compile(model.expression, "t*10");
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(0.0, model.Value(0));
  testing::internal::CaptureStdout();
  // Only the key's value changes here, with no new compile. The next Evaluate has to pick it up,
  // so t*10 goes from 0 to 15.
  model.expression.SetKey(FixedKey("t", 1.5));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(15.0, model.Value(0));
}

// The key z and the target are the same component, so each run builds on the last: node 0 goes 1,
// 2, 3 and node 1 goes 5, 6, 7. The old value has to be read before the result is written.
TEST(Evaluate, KeyOnTargetSegmentReadsPreviousValue) {
  Model model({{0.0, 0.0}, {0.0, 0.0}});
  model.Value(0) = 1.0;
  model.Value(1) = 5.0;
  model.expression.SetKey(SegmentKey("z", static_cast<unsigned int>(model.valueSeg), 0));
  Compile(model.expression, "z+1");
  ASSERT_TRUE(model.Evaluate());
  ASSERT_TRUE(model.Evaluate());
  EXPECT_EQ(3.0, model.Value(0));
  EXPECT_EQ(7.0, model.Value(1));
}

TEST(Evaluate, WritesOnlyTheTargetComponent) {
  Model model({{1.0, 2.0}});
  Compile(model.expression, "x+y");
  // The target is the y coordinate, which the expression itself reads: 1+2 is stored there, x
  // keeps 1, and the value segment keeps its initial -99.
  ASSERT_TRUE(model.expression.Evaluate(model.nodes, static_cast<unsigned int>(model.coordSeg), 1));
  EXPECT_EQ(1.0, model.Coord(0, 0));
  EXPECT_EQ(3.0, model.Coord(0, 1));
  EXPECT_EQ(-99.0, model.Value(0));
}

// Each refusal must leave the nodes alone; the value saved in `before` is compared again after
// several of them, so a partial write would show.
TEST(Evaluate, RefusesWithoutWritingWhenSomethingIsMissing) {
  Model model({{1.0, 2.0}, {3.0, 4.0}});
  const unsigned int value = static_cast<unsigned int>(model.valueSeg);

  EXPECT_FALSE(model.Evaluate()) << "nothing compiled yet";
  Compile(model.expression, "x+1");
  ASSERT_TRUE(model.Evaluate());
  const double before = model.Value(1);
  // The failed compile must also disable the earlier "x+1", or Evaluate would go on running a list
  // that no longer matches the text.
  Compile(model.expression, "x+");
  EXPECT_FALSE(model.Evaluate()) << "after a failed compile";
  EXPECT_EQ(before, model.Value(1));

  // A good compile first, so that the refusals that follow can come only from the target
  // arguments.
  Compile(model.expression, "x*100");
  EXPECT_FALSE(model.expression.Evaluate(model.nodes, 9, 0)) << "missing target";
  // The largest unsigned id would wrap to 0 if a bounds check added one to it.
  EXPECT_FALSE(model.expression.Evaluate(model.nodes, 0xFFFFFFFFu, 0)) << "id beyond any table";
  EXPECT_FALSE(model.expression.Evaluate(model.nodes, value, 1)) << "component beyond len";
  EXPECT_FALSE(model.expression.Evaluate(model.nodes, value, -1)) << "negative component";

  // SetKey accepts keys that point at nothing; their segment and component are checked when
  // Evaluate meets a key in use.
  model.expression.SetKey(SegmentKey("gone", 7, 0));
  model.expression.SetKey(SegmentKey("wide", static_cast<unsigned int>(model.coordSeg), 2));
  Compile(model.expression, "x+gone");
  EXPECT_FALSE(model.Evaluate()) << "used key without its segment";
  Compile(model.expression, "wide*2");
  EXPECT_FALSE(model.Evaluate()) << "used key beyond its segment's len";
  EXPECT_EQ(before, model.Value(1));

  Compile(model.expression, "x*100");
  EXPECT_TRUE(model.Evaluate()) << "unused keys are not looked at";
  // Node 1 has x = 3, hence 300, although both bad keys are still registered.
  EXPECT_EQ(300.0, model.Value(1));
}

// Having nothing to write is success, not a refusal.
TEST(Evaluate, NodeArrayWithoutNodes) {
  Model model({});
  Compile(model.expression, "x+1");
  EXPECT_TRUE(model.Evaluate());
}

// The command list is public, so a caller can fill it without SetExp. Evaluate must cope with
// lists the compiler would not produce, either by a defined result or by refusing before it
// writes.
TEST(Evaluate, HandBuiltListsNeverReadMissingValues) {
  Model model({{1.0, 2.0}});
  CExpression& e = model.expression;

  // An illegal code prints once per node and leaves the value it found.
  e.cmds.clear();
  e.cmds.push_back(std::make_unique<COperand>(4.0));
  // The count itself is one past the last valid unary code.
  e.cmds.push_back(std::make_unique<CUnaryOperator>(UNARY_CODE_COUNT));
  // Set by hand, since no compile has succeeded on this model and Evaluate would refuse.
  e.valid = true;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(model.Evaluate());
  EXPECT_EQ(std::string(msg::kErrIllegalOpr) + std::to_string(UNARY_CODE_COUNT) + "\n",
            testing::internal::GetCapturedStdout());
  EXPECT_EQ(4.0, model.Value(0));

  // No value left: the node gets 0.
  e.cmds.clear();
  // A binary operator with no operands on the stack.
  e.cmds.push_back(std::make_unique<CBinaryOperator>(0));
  EXPECT_TRUE(model.Evaluate());
  EXPECT_EQ(0.0, model.Value(0));

  // An empty slot is never run.
  model.Value(0) = -1.0;
  // The operator before the empty slot could still run, so the unchanged -1 shows that the whole
  // list is checked before any node is written.
  e.cmds.push_back(nullptr);
  EXPECT_FALSE(model.Evaluate());
  EXPECT_EQ(-1.0, model.Value(0));

  // A use that names no command.
  e.cmds.clear();
  e.cmds.push_back(std::make_unique<COperand>(0.0));
  // The list holds one command, so index 3 lies past its end and feeding it would write out of
  // bounds.
  e.keys[0].uses = {3};
  EXPECT_FALSE(model.Evaluate());
  EXPECT_EQ(-1.0, model.Value(0));
}

TEST(Evaluate, ManyNodesGiveTheValuesOfEachNodeAlone) {
  // More nodes than are run side by side, with a remainder; each node is
  // compared with a one-node array holding the same coordinates.
  std::vector<std::pair<double, double>> xy;
  // Every third y is 0, x is negative up to i = 3 and y is negative from i = 4 unless it is 0.
  // Nodes that hit the guards of "/", sqrt and log therefore sit beside nodes that do not, within
  // one group.
  for (int i = 0; i < 11; ++i) xy.push_back({0.3 * i - 1.0, i % 3 == 0 ? 0.0 : 0.7 - 0.2 * i});
  const char* texts[] = {msg::kStartupExpression, "x/y", "x*x-y*t", "sqrt(x)+log(y)", "-x^2", "x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Model all(xy, 0.5);
    Compile(all.expression, text);
    ASSERT_TRUE(all.Evaluate());
    for (std::size_t i = 0; i < xy.size(); ++i) {
      Model one({xy[i]}, 0.5);
      Compile(one.expression, text);
      ASSERT_TRUE(one.Evaluate());
      // Exact equality: running nodes side by side may not change even the last bit of a result.
      EXPECT_EQ(one.Value(0), all.Value(i)) << "node " << i;
    }
  }
}

// The self-reading key again, with enough nodes to be run in groups. Both uses of z must see the
// old value i, which gives 2i + i = 3i.
TEST(Evaluate, KeyOnTargetSegmentOverManyNodes) {
  std::vector<std::pair<double, double>> xy(9, {0.0, 0.0});
  Model model(xy);
  for (std::size_t i = 0; i < xy.size(); ++i) model.Value(i) = static_cast<double>(i);
  model.expression.SetKey(SegmentKey("z", static_cast<unsigned int>(model.valueSeg), 0));
  Compile(model.expression, "z*2+z");
  ASSERT_TRUE(model.Evaluate());
  for (std::size_t i = 0; i < xy.size(); ++i) EXPECT_EQ(3.0 * i, model.Value(i)) << i;
}

// A command of another class: records each call, to show the order.
class Recorder : public CCmd {
 public:
  // The log is borrowed and shared by several recorders, so their letters interleave in call
  // order.
  Recorder(std::string* log, char name) : log_(log), name_(name) {}
  // Logs its letter and pushes the last value fed to it, 0 if there was none, so it behaves like
  // an operand.
  bool DoOperation(std::vector<double>& stack) override {
    *log_ += name_;
    stack.push_back(value_);
    return true;
  }
  // Copies the number at once; the pointer is not kept after the call.
  void SetValue(const double* value) override {
    *log_ += '=';
    value_ = *value;
  }

 private:
  std::string* log_;
  char name_;
  double value_ = 0.0;
};

// A list with a foreign command must be run for one node completely before the next, because such
// a command may have effects whose order can be seen.
TEST(Evaluate, CommandsOfOtherClassesRunNodeByNode) {
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < 5; ++i) xy.push_back({i * 1.0, 0.0});
  Model model(xy);
  CExpression& e = model.expression;
  std::string log;
  e.cmds.clear();
  e.cmds.push_back(std::make_unique<Recorder>(&log, 'a'));
  e.cmds.push_back(std::make_unique<Recorder>(&log, 'b'));
  e.cmds.push_back(std::make_unique<CBinaryOperator>(BINARY_SUB));
  // Key 0 is x, and command 1 is recorder b, so only b is fed.
  e.keys[0].uses = {1};
  e.valid = true;
  ASSERT_TRUE(model.Evaluate());
  // For each of the five nodes: feed b, run a, run b. The subtraction takes the top of the stack
  // as its left operand, so each node gets b - a = i - 0.
  EXPECT_EQ("=ab=ab=ab=ab=ab", log);
  for (std::size_t i = 0; i < xy.size(); ++i) EXPECT_EQ(static_cast<double>(i), model.Value(i));

  // Illegal codes print in node order too.
  e.cmds.clear();
  // The old use would name command 1, which in the new list is an operator and not an operand.
  e.keys[0].uses.clear();
  e.cmds.push_back(std::make_unique<COperand>(1.0));
  e.cmds.push_back(std::make_unique<CUnaryOperator>(UNARY_CODE_COUNT));
  e.cmds.push_back(std::make_unique<CUnaryOperator>(-2));
  testing::internal::CaptureStdout();
  ASSERT_TRUE(model.Evaluate());
  // Per node both messages appear, first the count and then -2. Running one command over all nodes
  // before the next would group equal messages together.
  std::string expected;
  for (std::size_t i = 0; i < xy.size(); ++i) {
    expected += std::string(msg::kErrIllegalOpr) + std::to_string(UNARY_CODE_COUNT) + "\n" +
                msg::kErrIllegalOpr + "-2\n";
  }
  EXPECT_EQ(expected, testing::internal::GetCapturedStdout());
}

TEST(SetKey, NewKeyPrintsItsLineExistingKeyOnlyChangesValue) {
  CExpression e;
  testing::internal::CaptureStdout();
  e.SetKey(SegmentKey("x", 1, 0));
  e.SetKey(SegmentKey("y", 1, 1));
  e.SetKey(FixedKey("t", 0.0));
  // The program's start-up lines, written out as Shift-JIS bytes.
  EXPECT_EQ(
      "\x90\xdf\x93\x5f\x83\x5a\x83\x4f\x83\x81\x83\x93\x83\x67\x83\x4c\x81\x5b\x82\xcc\x90\xdd\x92\xe8 : x 1 0\n"
      "\x90\xdf\x93\x5f\x83\x5a\x83\x4f\x83\x81\x83\x93\x83\x67\x83\x4c\x81\x5b\x82\xcc\x90\xdd\x92\xe8 : y 1 1\n"
      "\x8c\xc5\x92\xe8\x92\x6c\x83\x4c\x81\x5b\x82\xcc\x90\xdd\x92\xe8 : t 0\n",
      testing::internal::GetCapturedStdout());

  testing::internal::CaptureStdout();
  e.SetKey(FixedKey("s", 0.1));
  e.SetKey(FixedKey("big", 1234567.0));
  // A kind that is neither of the two known ones is stored as the sixth key but prints no line.
  CVarKey other = FixedKey("o", 1.0);
  other.kind = 5;
  e.SetKey(other);
  // Values print with the stream's default six significant digits, so 1234567 shows as
  // 1.23457e+06.
  EXPECT_EQ(std::string(msg::kFixedKeySet) + "s 0.1\n" + msg::kFixedKeySet + "big 1.23457e+06\n",
            testing::internal::GetCapturedStdout());
  ASSERT_EQ(6u, e.keys.size());
  EXPECT_EQ("o", e.keys[5].name);

  // The name decides whether a key exists. Of the given key only the value is taken over; kind,
  // segment and component stay as first registered, and nothing is printed.
  CVarKey changed = FixedKey("x", 7.5);  // another kind, segment and component
  testing::internal::CaptureStdout();
  e.SetKey(changed);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  ASSERT_EQ(6u, e.keys.size());
  EXPECT_EQ(KEY_NODE_SEGMENT, e.keys[0].kind);
  EXPECT_EQ(1u, e.keys[0].segID);
  EXPECT_EQ(0u, e.keys[0].component);
  EXPECT_EQ(7.5, e.keys[0].value);
}

// If the given indexes were stored, the next Evaluate would refuse them or feed commands that have
// nothing to do with t.
TEST(SetKey, IgnoresUsesOfTheGivenKey) {
  // Uses are the compiled list's; stale ones would name foreign commands.
  CExpression e;
  CVarKey key = FixedKey("t", 1.0);
  key.uses = {5, 6};
  testing::internal::CaptureStdout();
  e.SetKey(key);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(e.IsKeyUsed("t"));
}

// Each compile first drops the uses of the one before, which is why y is unused afterwards. In
// "x*pi" the failing name is the right operand and is met first, so x is not recorded at all.
TEST(SetExp, FailedCompileKeepsUsesMetBeforeTheFailure) {
  Model model({{0.0, 0.0}});
  Compile(model.expression, "x*y");
  ASSERT_TRUE(model.expression.IsKeyUsed("y"));
  // The right operand x comes first, so it is recorded before pi fails.
  const auto [out, ok] = Compile(model.expression, "pi*x");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(model.expression.IsKeyUsed("x"));
  EXPECT_FALSE(model.expression.IsKeyUsed("y"));
  Compile(model.expression, "x*pi");
  EXPECT_FALSE(model.expression.IsKeyUsed("x"));
}

// SetExp on a thread of its own with a small stack, so that a compile whose
// stack grows with the text fails here, well before texts of the field's size.
std::pair<std::string, bool> CompileOnSmallStack(CExpression& expression, const std::string& text) {
  // A thread function receives a single pointer, so the arguments and the result travel in one
  // struct. It lives on this function's stack, which holds because the thread is joined before the
  // return.
  struct Job {
    CExpression* expression;
    const std::string* text;
    bool ok;
  } job{&expression, &text, false};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  // Capturing starts before the thread does and ends after the join, so all that SetExp prints is
  // included.
  testing::internal::CaptureStdout();
  pthread_t thread;
  const int created = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        Job* j = static_cast<Job*>(arg);
        j->ok = j->expression->SetExp(*j->text);
        return nullptr;
      },
      &job);
  // Joining a thread that was not created is undefined. The join also makes the write to job.ok
  // visible here.
  if (created == 0) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  const std::string out = testing::internal::GetCapturedStdout();
  // Checked after the capture has ended, so that a failure message is not swallowed by it.
  EXPECT_EQ(0, created);
  return {out, job.ok};
}

std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(SetExp, LongTextsCompileOrFailCleanly) {
  // Up to what the Expression field holds, nested every way the language
  // nests; each listing or message in full, and the value where it compiles.
  // Each level of a nesting rescans the rest of the text, so the signs stay
  // at a quarter of the field: they cost the most per byte.
  const std::size_t field = 64 * 1024;
  // Sizes follow from the bytes per level: brackets take 2, giving 32767 levels and 65535 bytes
  // with the x; "sin(" with its ")" takes 5, giving 13107 levels and exactly 65536 bytes; "-("
  // with its ")" takes 3, giving 5461 levels and 16384 bytes.
  const std::size_t brackets = (field - 1) / 2, calls = field / 5, signs = field / 12;
  const std::size_t terms = field / 2;
  // 32768 terms in 65535 bytes. Cutting it to field - 7 ends on an x, so "+sin()" can follow and
  // the error sits at the very end of a long text.
  const std::string sum = "x" + Repeated("+x", terms - 1);
  // The same nesting worked out by a loop. Applying std::sin equally often to 0.5 allows the exact
  // comparison below.
  double sines = 0.5;
  for (std::size_t i = 0; i < calls; ++i) sines = std::sin(sines);
  const struct {
    std::string text;
    std::string output;
    double value;  // at x = 0.5, when it compiles
  } cases[] = {
      {Repeated("(", brackets) + "x" + Repeated(")", brackets), kSetExpLine + "x \n", 0.5},
      {Repeated("sin(", calls) + "x" + Repeated(")", calls),
       kSetExpLine + "x " + Repeated("sin ", calls) + "\n", sines},
      {Repeated("-(", signs) + "x" + Repeated(")", signs),
       kSetExpLine + "x " + Repeated("- ", signs) + "\n", signs % 2 ? -0.5 : 0.5},
      {sum, kSetExpLine + "x " + Repeated("x + ", terms - 1) + "\n", 0.5 * static_cast<double>(terms)},
      {"x" + Repeated("+x", 499), kSetExpLine + "x " + Repeated("x + ", 499) + "\n", 250.0},
      {Repeated("(", field), CannotInterpret(msg::kErrBracket, Repeated("(", field)), 0.0},
      {Repeated("sin(", field / 4), CannotInterpret(msg::kErrBracket, Repeated("sin(", field / 4)), 0.0},
      {sum.substr(0, field - 7) + "+sin()", CannotInterpret(msg::kErrEmptyCall, "sin()"), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Guards the table itself: a case longer than the field would test something the field cannot
    // hold.
    ASSERT_LE(c.text.size(), field);
    Model model({{0.5, 0.0}});
    const auto [out, ok] = CompileOnSmallStack(model.expression, c.text);
    EXPECT_EQ(c.output, out);
    // The texts that must fail are settled by their output, which holds the message in place of a
    // listing.
    if (!ok) continue;
    ASSERT_TRUE(model.Evaluate());
    // Exact for the sums too: 32768 terms of 0.5 give 16384, and each partial sum is
    // representable.
    EXPECT_EQ(c.value, model.Value(0));
  }
}

}  // namespace
