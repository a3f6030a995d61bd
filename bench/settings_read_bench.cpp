// Reading a settings file of many bad lines: each is named once, in one pass, so the time
// grows with the file and not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "host/settings/settings_reader.h"

namespace {

void BM_SettingsOfManyBadLines(benchmark::State& state) {
  std::string text;
  for (int line = 0; line < state.range(0); ++line) text += "junk\n";
  for (auto _ : state) {
    benchmark::DoNotOptimize(crunchlet::readSettingsText(text, "crunchlet.ini"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsOfManyBadLines)->Arg(1000)->Arg(32000)->Complexity();

}  // namespace
