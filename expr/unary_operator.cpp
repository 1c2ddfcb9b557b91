#include "expr/unary_operator.h"

#include <cmath>
#include <iostream>

#include "mesh/messages.h"

namespace {
// sqrt and log give 0.0 at and below this (NaN included) instead of an error value.
constexpr double kDomainFloor = 1e-30;
}  // namespace

CUnaryOperator::CUnaryOperator(int iOpr) : iOpr(iOpr) {}

bool CUnaryOperator::DoOperation(std::vector<double>& stack) {
  // Only a hand-built list can get here without an operand.
  if (stack.empty()) return false;
  double& x = stack.back();
  switch (iOpr) {
    case UNARY_PLUS:
      return true;
    case UNARY_MINUS:
      x = -x;
      return true;
    case UNARY_ABS:
      x = std::fabs(x);
      return true;
    case UNARY_EXP:
      x = std::exp(x);
      return true;
    case UNARY_SIN:
      x = std::sin(x);
      return true;
    case UNARY_COS:
      x = std::cos(x);
      return true;
    case UNARY_SQRT:
      if (x > kDomainFloor) {
        x = std::sqrt(x);
        return true;
      }
      x = 0.0;
      return false;
    case UNARY_LOG:
      if (x > kDomainFloor) {
        x = std::log(x);
        return true;
      }
      x = 0.0;
      return false;
    case UNARY_FLOOR:
      x = std::floor(x);
      return true;
    default:
      std::cout << msg::kErrIllegalOpr << iOpr << std::endl;
      return true;
  }
}

void CUnaryOperator::SetValue(const double*) {}
