#include "expr/binary_operator.h"

#include <cmath>
#include <iostream>

#include "text/messages.h"

namespace {
// Divisors smaller than this in size (NaN included) give 0.0.
constexpr double kDivisorFloor = 1e-20;
}  // namespace

CBinaryOperator::CBinaryOperator(int iOpr) : iOpr(iOpr) {}

bool CBinaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here with fewer than two values.
  if (stack.size() < 2) return false;
  const double left = stack.back();
  stack.pop_back();
  double& right = stack.back();
  // Compare chains, not a switch: a jump table would add a second indirect
  // branch to every command, on top of the virtual call.
  if (iOpr == BINARY_MUL) {
    right = left * right;
    return true;
  }
  if (iOpr == BINARY_ADD) {
    right = left + right;
    return true;
  }
  if (iOpr == BINARY_SUB) {
    right = left - right;
    return true;
  }
  if (iOpr == BINARY_DIV) {
    if (std::fabs(right) >= kDivisorFloor) {
      right = left / right;
      return true;
    }
    right = 0.0;
    return false;
  }
  if (iOpr == BINARY_POW) {
    right = std::pow(left, right);
    return true;
  }
  std::cout << msg::kErrIllegalOpr << iOpr << std::endl;
  return false;
}

void CBinaryOperator::SetValue(const double*) {}
