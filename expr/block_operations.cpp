// The commands over a block of nodes: the same function objects as their
// DoOperation, applied element by element to columns. Built with flags that
// change no value (no errno, no trapping) so that GCC can vectorise the
// loops of + - * /, the sign, abs, sqrt and the selects; libm calls stay
// scalar.
#include "expr/binary_operator.h"
#include "expr/column_stack.h"
#include "expr/operand.h"
#include "expr/operator_functions.h"
#include "expr/unary_operator.h"

namespace {

// Replaces the top column x with f(x).
template <class F>
void MapTop(CColumnStack& columns, F f) {
  CColumn& top = columns.Top();
  double* out = columns.TopStorage();
  if (top.uniform) {
    out[0] = f(top.values[0]);
  } else {
    const double* in = top.values;
    const std::size_t n = columns.Count();
    for (std::size_t i = 0; i < n; ++i) out[i] = f(in[i]);
  }
  top.values = out;
}

// Removes the top column L and replaces the one below it, R, with f(L, R).
template <class F>
void CombineTop(CColumnStack& columns, F f) {
  const CColumn left = columns.Top();
  columns.Pop();
  CColumn& right = columns.Top();
  double* out = columns.TopStorage();
  const std::size_t n = columns.Count();
  if (left.uniform && right.uniform) {
    out[0] = f(left.values[0], right.values[0]);
  } else if (left.uniform) {
    const double l = left.values[0];
    const double* r = right.values;
    for (std::size_t i = 0; i < n; ++i) out[i] = f(l, r[i]);
  } else if (right.uniform) {
    const double* l = left.values;
    const double r = right.values[0];
    for (std::size_t i = 0; i < n; ++i) out[i] = f(l[i], r);
  } else {
    const double* l = left.values;
    const double* r = right.values;
    for (std::size_t i = 0; i < n; ++i) out[i] = f(l[i], r[i]);
  }
  right = CColumn{out, left.uniform && right.uniform};
}

}  // namespace

bool COperand::DoBlock(CColumnStack& columns) {
  if (column_ != nullptr) {
    columns.PushColumn(column_);
  } else {
    columns.PushUniform(value);
  }
  return true;
}

bool CUnaryOperator::DoBlock(CColumnStack& columns) {
  // As DoOperation: nothing to work on leaves the stack alone.
  if (columns.Depth() == 0) return true;
  // An illegal code prints once per node, in node order: no block form.
  return opfn::WithUnary(iOpr, [&](auto f) { MapTop(columns, f); });
}

bool CBinaryOperator::DoBlock(CColumnStack& columns) {
  if (columns.Depth() < 2) return true;
  return opfn::WithBinary(iOpr, [&](auto f) { CombineTop(columns, f); });
}
