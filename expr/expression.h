// The current expression: its text, the compiled command list, whether the
// compile succeeded, and the keys that bind variable names to values.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "expr/cmd.h"
#include "expr/column_stack.h"
#include "expr/compile_error.h"
#include "expr/token.h"
#include "expr/var_key.h"
#include "mesh/node_ary.h"

class CExpression {
 public:
  CExpression();
  virtual ~CExpression();
  CExpression(const CExpression&) = delete;
  CExpression& operator=(const CExpression&) = delete;

  // Compiles the text into cmds, replacing the previous list; true when valid.
  bool SetExp(const std::string& text);
  // Why the last SetExp failed: the rule and the text it failed in; its
  // rule is kNone after a compile that succeeded.
  const CompileError& compileError() const { return error_; }
  // Adds a key, or updates only the value of the key with the same name.
  void SetKey(const CVarKey& key);
  // True when the last compiled text refers to the key of that name.
  bool IsKeyUsed(const std::string& name) const;
  // Writes the expression's value at every node into component compOffset of
  // segment segId. False, writing nothing, when nothing valid is compiled or
  // a segment or component it needs is missing.
  bool Evaluate(CNodeAry& nodes, unsigned int segId, int compOffset);
  // One command per token, in token order; records the variables' uses.
  bool MakeCmdList(std::vector<std::unique_ptr<CCmd>>& cmdList, std::vector<CToken>& tokens);

  bool valid;
  std::string expText;
  std::vector<std::unique_ptr<CCmd>> cmds;
  std::vector<CVarKey> keys;

 private:
  // Where one used segment key reads its value: node i's value is
  // base[i * stride]. Each block gathers its nodes' values into column,
  // the column the key's operands push.
  struct SegmentSource {
    const double* base;
    std::size_t stride;
    double* column;
    std::size_t firstUse;  // its operands are useCmds_[firstUse .. endUse)
    std::size_t endUse;
  };

  CompileError error_;

  bool PrepareEvaluation(CNodeAry& nodes);
  void BindColumns(bool bind);
  // Runs the list over nodes [begin, begin + count) at once; false, writing
  // nothing, when a command has no block form.
  bool RunBlock(std::size_t begin, std::size_t count, double* out, std::size_t outStride);
  void RunNodeByNode(std::size_t begin, std::size_t end, double* out, std::size_t outStride);

  // Scratch of Evaluate, kept between calls so that evaluating allocates
  // nothing once the sizes have been reached.
  std::vector<double> stack_;
  CColumnStack columns_;
  std::vector<double> gathered_;  // one column of kBlockNodes per source
  std::vector<SegmentSource> sources_;
  std::vector<CCmd*> useCmds_;
};
