// Compile time against text length: SetExp (the viewer's compile) and the
// reading --check prints, for texts of 1, 8 and 64 KiB in the shapes that
// once made a compile quadratic, and the big-O fit over those lengths. A
// linear compile shows about 8 times the time for each step in length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "expr/expression.h"
#include "expr/reading.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

const char* const kShapeNames[] = {"terms",  "powers",   "products", "quotients", "differences",
                                   "signs",  "brackets", "calls",    "nested"};
constexpr int kShapeCount = sizeof kShapeNames / sizeof kShapeNames[0];

// A text of the shape, as long as fits in size characters.
std::string ShapedText(int shape, std::size_t size) {
  std::string text;
  auto chain = [&](const char* link) {
    text = "x";
    while (text.size() + 2 <= size) text += link;
    return text;
  };
  auto nested = [&](const std::string& open, const std::string& inner, const std::string& close) {
    std::size_t depth = (size - inner.size()) / (open.size() + close.size());
    for (std::size_t k = 0; k < depth; ++k) text += open;
    text += inner;
    for (std::size_t k = 0; k < depth; ++k) text += close;
    return text;
  };
  switch (shape) {
    case 0:  // a long sum of start-up terms
      while (text.size() + 40 < size) text += "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1+";
      return text + "x";
    case 1: return chain("^x");
    case 2: return chain("*x");
    case 3: return chain("/y");
    case 4: return chain("-y");
    case 5: return nested("-(", "x", ")");
    case 6: return nested("(", "x", ")");
    case 7: return nested("sin(", "x", ")");
    default: return nested("(x*", "y", "+t)");
  }
}

void SetUpKeys(CExpression& expression) {
  for (const char* name : {"x", "y", "t"}) {
    CVarKey key;
    key.name = name;
    key.value = 0.5;
    expression.SetKey(key);
  }
}

void BM_SetExp(benchmark::State& state) {
  const std::string text = ShapedText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  console::Redirect quiet(nullptr);
  CExpression expression;
  SetUpKeys(expression);
  bool ok = false;
  for (auto _ : state) ok = expression.SetExp(text);
  if (!ok) state.SkipWithError("does not compile");
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Reading(benchmark::State& state) {
  const std::string text = ShapedText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  bool ok = false;
  for (auto _ : state) ok = ReadExpression(text).ok;
  if (!ok) state.SkipWithError("is not read");
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void RegisterAll() {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (auto [name, run] : {std::pair{"SetExp/", BM_SetExp}, std::pair{"Reading/", BM_Reading}}) {
      benchmark::RegisterBenchmark((name + std::string(kShapeNames[shape])).c_str(), run)
          ->ArgsProduct({{shape}, {1 << 10, 8 << 10, 64 << 10}})
          ->Unit(benchmark::kMicrosecond)
          ->Complexity(benchmark::oN);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
