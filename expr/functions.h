// The functions of the expression language: the names the compiler reads and
// the unary codes it gives them. The compiler takes its names from here, and
// the tests check the help text, README and man page against this list.
#pragma once

#include <cstddef>
#include <iterator>

#include "expr/unary_operator.h"

struct LanguageFunction {
  const char* name;
  int code;
};

inline constexpr LanguageFunction kLanguageFunctions[] = {
    {"abs", UNARY_ABS},
    {"exp", UNARY_EXP},
    {"sin", UNARY_SIN},
    {"cos", UNARY_COS},
    {"sqrt", UNARY_SQRT},
    {"log", UNARY_LOG},
    {"floor", UNARY_FLOOR},
};

inline constexpr std::size_t kLanguageFunctionCount = std::size(kLanguageFunctions);

// Every code after the signs has exactly one name, in code order: a code
// without a name could never be compiled, and a name that shared or skipped
// a code would compute some other function.
static_assert(
    [] {
      int code = UNARY_MINUS + 1;
      for (const LanguageFunction& f : kLanguageFunctions) {
        if (f.code != code++) return false;
      }
      return code == UNARY_CODE_COUNT;
    }(),
    "each unary code after the signs needs one entry here, in code order");
