// The command objects on their own: operator tables, thresholds, illegal codes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/binary_operator.h"
#include "expr/operand.h"
#include "expr/unary_operator.h"
#include "text/messages.h"

namespace {

// Runs single command objects on a small hand-built value stack and checks the returned flag, the
// stack left behind and, for illegal codes, the printed line. Operators change the stack in place,
// so the table tests keep a 7.0 below the operands to show that deeper values stay untouched. A
// false result does not mean an unchanged stack: a domain error still leaves 0.0 as the result,
// while too few values leave everything as it was.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Same value, with NaN equal to NaN and the sign of zero significant.
void ExpectSame(double expected, double actual) {
  if (std::isnan(expected)) {
    // NaN compares unequal even to itself, so EXPECT_EQ could not accept an expected NaN.
    EXPECT_TRUE(std::isnan(actual)) << actual;
    return;
  }
  EXPECT_EQ(expected, actual);
  // 0.0 == -0.0 holds, so the sign needs a check of its own: negating -0.0 must give +0.0.
  EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << actual;
}

struct UnaryCase {
  int code;
  double x;
  double expected;
  bool result;
};

// Codes 6 and 7 take only x > 1e-30. NaN fails that comparison too, so it ends like a negative
// value, with 0.0 and false. Overflow is no domain error: exp(1000) gives infinity and true.
TEST(UnaryOperator, ReplacesTopValueByTable) {
  const double justAbove30 = std::nextafter(1e-30, 1.0);
  const UnaryCase cases[] = {
      {0, -2.5, -2.5, true},
      {1, 2.5, -2.5, true},
      {1, -0.0, 0.0, true},
      {2, -3.0, 3.0, true},
      {2, -0.0, 0.0, true},
      {3, 0.0, 1.0, true},
      {3, 1000.0, kInf, true},
      {4, 0.5, std::sin(0.5), true},
      {5, 0.5, std::cos(0.5), true},
      {6, 4.0, 2.0, true},
      {6, -4.0, 0.0, false},
      {6, 0.0, 0.0, false},
      {6, 1e-30, 0.0, false},  // strict: the threshold itself is out of domain
      {6, 1e-40, 0.0, false},
      {6, justAbove30, std::sqrt(justAbove30), true},
      {6, kNaN, 0.0, false},
      {7, std::exp(2.0), 2.0, true},
      {7, -1.0, 0.0, false},
      {7, 0.0, 0.0, false},
      {7, 1e-30, 0.0, false},
      {7, justAbove30, std::log(justAbove30), true},
      {7, kNaN, 0.0, false},
      {8, -0.5, -1.0, true},
      {8, 2.7, 2.0, true},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " x " << c.x);
    CUnaryOperator op(c.code);
    std::vector<double> stack{7.0, c.x};
    EXPECT_EQ(c.result, op.DoOperation(stack));
    ASSERT_EQ(2u, stack.size());
    EXPECT_EQ(7.0, stack[0]);
    ExpectSame(c.expected, stack[1]);
  }
}

struct BinaryCase {
  int code;
  double left;
  double right;
  double expected;
  bool result;
};

// The right operand is pushed first, so for 5 - 3 the stack is {7, 3, 5} and becomes {7, 2};
// swapped operands would give -2. Division looks at the size of the divisor, so -1e-20 divides and
// -1e-21 does not. The power has no such check: (-8)^(1/3) is NaN with true.
TEST(BinaryOperator, TopValueIsTheLeftOperand) {
  const double justBelow20 = std::nextafter(1e-20, 0.0);
  const BinaryCase cases[] = {
      {0, 5.0, 3.0, 8.0, true},
      {1, 5.0, 3.0, 2.0, true},
      {2, 5.0, 3.0, 15.0, true},
      {3, 6.0, 3.0, 2.0, true},
      {3, 1.0, 0.0, 0.0, false},
      {3, 1.0, 1e-21, 0.0, false},
      {3, 1.0, justBelow20, 0.0, false},
      {3, 1.0, 1e-20, 1.0 / 1e-20, true},  // strict: exactly 1e-20 divides
      {3, 1.0, -1e-20, 1.0 / -1e-20, true},
      {3, 1.0, -1e-21, 0.0, false},
      {3, 1.0, kNaN, 0.0, false},
      {4, 2.0, 3.0, 8.0, true},
      {4, 0.0, 0.0, 1.0, true},
      {4, -8.0, 1.0 / 3.0, kNaN, true},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " L " << c.left << " R " << c.right);
    CBinaryOperator op(c.code);
    std::vector<double> stack{7.0, c.right, c.left};
    EXPECT_EQ(c.result, op.DoOperation(stack));
    // A refused division must also turn two values into one, or the commands after it would find
    // the wrong operands.
    ASSERT_EQ(2u, stack.size());
    EXPECT_EQ(7.0, stack[0]);
    ExpectSame(c.expected, stack[1]);
  }
}

// A code given a name but no function object would compile and then print
// as illegal at every node.
TEST(IllegalCode, EveryUnaryCodeBelowTheCountIsAnOperator) {
  for (int code = 0; code < UNARY_CODE_COUNT; ++code) {
    CUnaryOperator op(code);
    std::vector<double> stack{1.5};
    testing::internal::CaptureStdout();
    op.DoOperation(stack);
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "code " << code;
  }
}

TEST(IllegalCode, UnaryLeavesValueAndPrintsCode) {
  // The count is the first code past the table. The cast gives the braced list a single element
  // type, which the loop needs to deduce it.
  for (int code : {static_cast<int>(UNARY_CODE_COUNT), -1, 100}) {
    CUnaryOperator op(code);
    std::vector<double> stack{1.5};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(op.DoOperation(stack));
    EXPECT_EQ(std::string(msg::kErrIllegalOpr) + std::to_string(code) + "\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<double>{1.5}, stack);
  }
}

// Unlike an illegal unary code this returns false, but the left operand 9.0 is still popped, so
// the depth is the same as after a legal operator.
TEST(IllegalCode, BinaryLeavesRightOperandAndPrintsCode) {
  for (int code : {5, -1}) {
    CBinaryOperator op(code);
    std::vector<double> stack{2.0, 9.0};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(op.DoOperation(stack));
    EXPECT_EQ(std::string(msg::kErrIllegalOpr) + std::to_string(code) + "\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<double>{2.0}, stack);
  }
}

TEST(Operators, TooFewValuesLeaveStackAlone) {
  std::vector<double> empty;
  EXPECT_FALSE(CUnaryOperator(1).DoOperation(empty));
  EXPECT_TRUE(empty.empty());
  std::vector<double> one{4.0};
  // The size has to be checked before the first pop, or the 4.0 would be lost.
  EXPECT_FALSE(CBinaryOperator(0).DoOperation(one));
  EXPECT_EQ(std::vector<double>{4.0}, one);
}

TEST(SetValue, ReachesOperandsOnly) {
  const double v = 42.0;
  COperand operand(1.0);
  operand.SetValue(&v);
  std::vector<double> stack;
  EXPECT_TRUE(operand.DoOperation(stack));
  EXPECT_EQ(std::vector<double>{42.0}, stack);

  CUnaryOperator neg(1);
  neg.SetValue(&v);
  EXPECT_EQ(1, neg.iOpr);
  // The stack still holds the operand's 42.0, so -42.0 shows that the operator works as before
  // after SetValue.
  EXPECT_TRUE(neg.DoOperation(stack));
  EXPECT_EQ(std::vector<double>{-42.0}, stack);

  CBinaryOperator add(0);
  add.SetValue(&v);
  EXPECT_EQ(0, add.iOpr);
}

}  // namespace
