// A command of a compiled expression. A compiled list is in postfix order and
// runs against one value stack of doubles whose top is the last element, one
// node at a time, or against a stack of value columns, a block of nodes at a
// time, with the same values.
#pragma once

#include <vector>

class CColumnStack;

class CCmd {
 public:
  virtual ~CCmd();
  // Applies the command to the stack. The result says whether the value is a
  // regular one; the evaluation goes on either way.
  virtual bool DoOperation(std::vector<double>& stack) = 0;
  // Feeds the current value of a variable into an operand; operators ignore it.
  virtual void SetValue(const double* value) = 0;
  // Applies the command to every node of the block, as DoOperation would to
  // each node's stack. False, changing nothing, when the command has no
  // block form (this default); the caller then runs the list node by node.
  virtual bool DoBlock(CColumnStack& columns);
  // Hands an operand the block's column of its variable's values, which
  // DoBlock then pushes instead of its value; null takes it back. Operators
  // ignore it.
  virtual void SetColumn(const double* column);
};
