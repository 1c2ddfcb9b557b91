// Combines the two top values: the top one is the left operand L, the one
// below it the right operand R, which the result replaces.
#pragma once

#include "expr/cmd.h"

// Codes the compiler gives to + - * / ^.
enum { BINARY_ADD = 0, BINARY_SUB = 1, BINARY_MUL = 2, BINARY_DIV = 3, BINARY_POW = 4 };

class CBinaryOperator : public CCmd {
 public:
  explicit CBinaryOperator(int iOpr);
  bool DoOperation(std::vector<double>& stack) override;
  void SetValue(const double* value) override;
  bool DoBlock(CColumnStack& columns) override;

  int iOpr;
};
