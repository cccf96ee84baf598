// Line reading through the file stream's read cache against the same lines
// in memory: the cache is what keeps the one-byte reads of the line reader
// from costing a system read each.
#include "Common/io/FileStream.h"
#include "Common/io/MemoryStream.h"

#include "win32/layer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string Lines()
{
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "row " + std::to_string(i) + " of the level, some tiles: ##..##..##\r\n";
    }
    return text;
}

void FileLines(benchmark::State& state)
{
    const std::string path = "/tmp/bench-stream-lines-" + std::to_string(getpid());
    const std::string text = Lines();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const std::string name = win32layer::ToWindowsPath(path);
    Osk::IO::FileStream stream;
    stream.SetCacheSize(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        stream.Open(name.c_str(), 1);
        std::string line;
        while (stream.ReadLine(line)) {
            benchmark::DoNotOptimize(line);
        }
        stream.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::remove(path.c_str());
}
BENCHMARK(FileLines)->Arg(256)->Arg(4096);

void MemoryLines(benchmark::State& state)
{
    const std::string text = Lines();
    for (auto _ : state) {
        MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
        std::string line;
        while (stream.ReadLine(line)) {
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(MemoryLines);

}  // namespace
