// Pushes one value: a literal, PI, or a variable's value set before each node.
#pragma once

#include "expr/cmd.h"

class COperand : public CCmd {
 public:
  explicit COperand(double value);
  bool DoOperation(std::vector<double>& stack) override;
  void SetValue(const double* value) override;
  bool DoBlock(CColumnStack& columns) override;
  void SetColumn(const double* column) override;

  double value;

 private:
  const double* column_ = nullptr;  // the block's values of a node-segment variable
};
