/*
 * Applies one arithmetic operator to the top of the value stack, selecting the function by its
 * code and reporting whether the operands were regular for it.
 */
#include "expr/binary_operator.h"


#include "expr/operator_functions.h"
#include "text/console.h"
#include "text/messages.h"

CBinaryOperator::CBinaryOperator(int iOpr) : iOpr(iOpr) {}

bool CBinaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here with fewer than two values.
  if (stack.size() < 2) return false;
  const double left = stack.back();
  stack.pop_back();
  double& right = stack.back();
  bool regular = true;
  const bool known = opfn::WithBinary(iOpr, [&](auto f) {
    // Checked first, because the next line overwrites right, a reference into the stack.
    regular = f.Regular(left, right);
    right = f(left, right);
  });
  if (known) return regular;
  console::Line() << msg::kErrIllegalOpr << iOpr;
  return false;
}

void CBinaryOperator::SetValue(const double*) {}
