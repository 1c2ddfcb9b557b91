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
  Grow();
  Top() = CColumn{values, false};
}
