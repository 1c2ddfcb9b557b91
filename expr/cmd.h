// A command of a compiled expression. A compiled list is in postfix order and
// runs against one value stack of doubles whose top is the last element.
#pragma once

#include <vector>

class CCmd {
 public:
  virtual ~CCmd();
  // Applies the command to the stack. The result says whether the value is a
  // regular one; the evaluation goes on either way.
  virtual bool DoOperation(std::vector<double>& stack) = 0;
  // Feeds the current value of a variable into an operand; operators ignore it.
  virtual void SetValue(const double* value) = 0;
};
