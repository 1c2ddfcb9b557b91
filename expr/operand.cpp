/*
 * Pushes the stored value; SetValue copies the number, while SetColumn keeps only the caller's
 * pointer.
 */
#include "expr/operand.h"

COperand::COperand(double value) : value(value) {}

bool COperand::DoOperation(std::vector<double>& stack) {
  stack.push_back(value);
  return true;
}

void COperand::SetValue(const double* newValue) { value = *newValue; }

void COperand::SetColumn(const double* column) { column_ = column; }
