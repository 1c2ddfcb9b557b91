// The value stack of a block of nodes: each entry is a column holding one
// value per node of the block, or one value for the whole block (numbers,
// PI, t), so that 2.0*t or cos(t) costs one operation per block.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Nodes evaluated together; the columns of a block stay in the first-level cache.
inline constexpr std::size_t kBlockNodes = 512;

struct CColumn {
  const double* values;  // values[i] for node i of the block, or values[0] for all
  bool uniform;
};

// Copies count values, stride apart, into a column.
void GatherColumn(const double* in, std::size_t stride, std::size_t count, double* column);
// Writes a column's count values stride apart.
void ScatterColumn(const CColumn& column, std::size_t count, double* out, std::size_t stride);

class CColumnStack {
 public:
  // Empties the stack for a block of count nodes, 1 to kBlockNodes.
  void Begin(std::size_t count);
  std::size_t Count() const { return count_; }
  std::size_t Depth() const { return depth_; }

  void PushUniform(double value);
  // Pushes a column of Count() values kept elsewhere; it must outlive the block.
  void PushColumn(const double* values);
  void Pop() { --depth_; }
  // The top entry, and storage of its own that a result may be written into.
  CColumn& Top() { return columns_[depth_ - 1]; }
  double* TopStorage() { return storage_[depth_ - 1].get(); }
  const CColumn& Bottom() const { return columns_[0]; }

 private:
  // Storage is allocated the first time a depth is reached and kept.
  double* Grow();

  std::vector<CColumn> columns_;
  std::vector<std::unique_ptr<double[]>> storage_;
  std::size_t depth_ = 0;
  std::size_t count_ = 0;
};
