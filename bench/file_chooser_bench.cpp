// The file chooser on a large directory: reading and sorting 5000 entries,
// and a whole choice in a headless App that pages through them to the last
// page and gives up (each page drawn, each key waited for).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "ui/file_chooser.h"
#include "ui/file_list.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
constexpr int kEntries = 5000;

// A directory of kEntries empty files, made once.
const fs::path& LargeDirectory() {
  static const fs::path dir = [] {
    fs::path path = fs::temp_directory_path() / ("velk-bench-chooser-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    for (int i = 0; i < kEntries; ++i) std::ofstream(path / ("Data-" + std::to_string(100000 + i) + ".TXT"));
    return path;
  }();
  return dir;
}

void BM_ReadDirectoryEntries(benchmark::State& state) {
  const fs::path& dir = LargeDirectory();
  for (auto _ : state) benchmark::DoNotOptimize(ReadDirectoryEntries(dir));
}
BENCHMARK(BM_ReadDirectoryEntries)->Unit(benchmark::kMillisecond);

void BM_ChooseFilePagingToTheEnd(benchmark::State& state) {
  const fs::path& dir = LargeDirectory();
  std::string script;
  for (int page = 0; page <= kEntries / kFilesPerPage; ++page) script += "PgDn ";
  script += "Esc";
  const KeyScript keys = ParseKeyScript(script);
  for (auto _ : state) {
    App app(GraphicsMode::Vga, HeadlessPlatformFor(keys));
    app.FilePlace.Directory = dir;
    benchmark::DoNotOptimize(ChooseFile(app, app.FilePlace, kExtraEntryName));
  }
  state.counters["pages"] = kEntries / kFilesPerPage + 1;
}
BENCHMARK(BM_ChooseFilePagingToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code error;
  std::filesystem::remove_all(velk::LargeDirectory(), error);
  return 0;
}
