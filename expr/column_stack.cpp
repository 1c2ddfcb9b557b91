/*
 * Keeps a stack of value columns over reusable buffers: each push claims the buffer of its depth,
 * and Begin resets the depth without freeing, so later blocks allocate only at depths not reached
 * before.
 */
#include "expr/column_stack.h"

void CColumnStack::Begin(std::size_t count) {
  depth_ = 0;
  count_ = count;
}

double* CColumnStack::Grow() {
  if (depth_ == storage_.size()) {
    storage_.push_back(std::make_unique<double[]>(kBlockNodes));
    columns_.push_back(CColumn{nullptr, true});
  }
  return storage_[depth_++].get();
}

void CColumnStack::PushUniform(double value) {
  double* own = Grow();
  own[0] = value;
  Top() = CColumn{own, true};
}

void CColumnStack::PushColumn(const double* values) {
  // Claims a buffer although the values live elsewhere: an operator writes its result there and
  // leaves the caller's column unchanged.
  Grow();
  Top() = CColumn{values, false};
}

void GatherColumn(const double* in, std::size_t stride, std::size_t count, double* column) {
  for (std::size_t j = 0; j < count; ++j) column[j] = in[j * stride];
}

void ScatterColumn(const CColumn& column, std::size_t count, double* out, std::size_t stride) {
  if (column.uniform) {
    const double value = column.values[0];
    for (std::size_t j = 0; j < count; ++j) out[j * stride] = value;
    return;
  }
  const double* values = column.values;
  for (std::size_t j = 0; j < count; ++j) out[j * stride] = values[j];
}
