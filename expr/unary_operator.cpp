#include "expr/unary_operator.h"

#include <cmath>
#include <iostream>

#include "expr/scalar_ops.h"
#include "text/messages.h"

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
    case UNARY_SQRT: {
      const bool regular = scalar::InRootLogDomain(x);
      x = scalar::SqrtOrZero(x);
      return regular;
    }
    case UNARY_LOG: {
      const bool regular = scalar::InRootLogDomain(x);
      x = scalar::LogOrZero(x);
      return regular;
    }
    case UNARY_FLOOR:
      x = std::floor(x);
      return true;
    default:
      std::cout << msg::kErrIllegalOpr << iOpr << std::endl;
      return true;
  }
}

void CUnaryOperator::SetValue(const double*) {}
