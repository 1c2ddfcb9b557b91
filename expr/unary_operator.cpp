#include "expr/unary_operator.h"

#include <cmath>
#include <iostream>

#include "text/messages.h"

namespace {
// sqrt and log give 0.0 at and below this (NaN included) instead of an error value.
constexpr double kDomainFloor = 1e-30;
}  // namespace

CUnaryOperator::CUnaryOperator(int iOpr) : iOpr(iOpr) {}

bool CUnaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here without an operand.
  if (stack.empty()) return false;
  double& x = stack.back();
  // Compare chains, not a switch: a jump table would add a second indirect
  // branch to every command, on top of the virtual call.
  if (iOpr == UNARY_SIN) {
    x = std::sin(x);
    return true;
  }
  if (iOpr == UNARY_COS) {
    x = std::cos(x);
    return true;
  }
  if (iOpr == UNARY_SQRT || iOpr == UNARY_LOG) {
    if (x > kDomainFloor) {
      x = iOpr == UNARY_SQRT ? std::sqrt(x) : std::log(x);
      return true;
    }
    x = 0.0;
    return false;
  }
  if (iOpr == UNARY_MINUS) {
    x = -x;
    return true;
  }
  if (iOpr == UNARY_PLUS) return true;
  if (iOpr == UNARY_ABS) {
    x = std::fabs(x);
    return true;
  }
  if (iOpr == UNARY_EXP) {
    x = std::exp(x);
    return true;
  }
  if (iOpr == UNARY_FLOOR) {
    x = std::floor(x);
    return true;
  }
  std::cout << msg::kErrIllegalOpr << iOpr << std::endl;
  return true;
}

void CUnaryOperator::SetValue(const double*) {}
