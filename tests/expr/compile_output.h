// What one SetExp prints, for the expression tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "expr/expression.h"

namespace testmodel {

// The console output of one SetExp and its result.
inline std::pair<std::string, bool> Compile(CExpression& expression, const std::string& text) {
  testing::internal::CaptureStdout();
  const bool ok = expression.SetExp(text);
  return {testing::internal::GetCapturedStdout(), ok};
}

}  // namespace testmodel
