#include "expr/binary_operator.h"

#include <cmath>
#include <iostream>

#include "expr/scalar_ops.h"
#include "text/messages.h"

CBinaryOperator::CBinaryOperator(int iOpr) : iOpr(iOpr) {}

bool CBinaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here with fewer than two values.
  if (stack.size() < 2) return false;
  const double left = stack.back();
  stack.pop_back();
  double& right = stack.back();
  switch (iOpr) {
    case BINARY_ADD:
      right = left + right;
      return true;
    case BINARY_SUB:
      right = left - right;
      return true;
    case BINARY_MUL:
      right = left * right;
      return true;
    case BINARY_DIV: {
      const bool regular = scalar::IsDivisor(right);
      right = scalar::DivideOrZero(left, right);
      return regular;
    }
    case BINARY_POW:
      right = std::pow(left, right);
      return true;
    default:
      std::cout << msg::kErrIllegalOpr << iOpr << std::endl;
      return false;
  }
}

void CBinaryOperator::SetValue(const double*) {}
