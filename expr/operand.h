// Pushes one value: a literal, PI, or a variable's value set before each node.
#pragma once

#include "expr/cmd.h"

class COperand : public CCmd {
 public:
  explicit COperand(double value);
  bool DoOperation(std::vector<double>& stack) override;
  void SetValue(const double* value) override;

  double value;
};
