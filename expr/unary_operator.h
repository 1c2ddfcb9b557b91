// Replaces the top value x with f(x): a leading sign or a one-argument function.
#pragma once

#include "expr/cmd.h"

// Codes the compiler gives to leading signs and functions; the functions'
// names are in expr/functions.h.
enum {
  UNARY_PLUS = 0,
  UNARY_MINUS = 1,
  UNARY_ABS = 2,
  UNARY_EXP = 3,
  UNARY_SIN = 4,
  UNARY_COS = 5,
  UNARY_SQRT = 6,
  UNARY_LOG = 7,
  UNARY_FLOOR = 8,
  // One past the last: the first code that is no operator.
  UNARY_CODE_COUNT
};

class CUnaryOperator : public CCmd {
 public:
  explicit CUnaryOperator(int iOpr);
  bool DoOperation(std::vector<double>& stack) override;
  void SetValue(const double* value) override;
  bool DoBlock(CColumnStack& columns) override;

  int iOpr;
};
