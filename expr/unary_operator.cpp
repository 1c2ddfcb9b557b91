/*
 * Replaces the stack's top value in place with the function its operator code selects.
 */
#include "expr/unary_operator.h"


#include "expr/operator_functions.h"
#include "text/console.h"
#include "text/messages.h"

CUnaryOperator::CUnaryOperator(int iOpr) : iOpr(iOpr) {}

bool CUnaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here without an operand.
  if (stack.empty()) return false;
  double& x = stack.back();
  bool regular = true;
  const bool known = opfn::WithUnary(iOpr, [&](auto f) {
    // Tested before x is overwritten: sqrt of -4 stores 0.0 and makes DoOperation return false.
    regular = f.Regular(x);
    x = f(x);
  });
  if (known) return regular;
  console::Line() << msg::kErrIllegalOpr << iOpr;
  return true;
}

void CUnaryOperator::SetValue(const double*) {}
