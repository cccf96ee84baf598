// Line reading through the file stream's read cache against the same lines
// in memory: the cache is what keeps the one-byte reads of the line reader
// from costing a system read each. The last benchmark reads 50 MB of lines
// (705 793 of them) through the file stream and with std::getline, timed
// alternately, and prints the ratio.
#include "Common/io/FileStream.h"
#include "Common/io/MemoryStream.h"

#include "win32/layer.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// 20 000 CR LF lines such as "row 0 of the level, some tiles: ##..##..##".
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
    // The process id in the name keeps separate processes off the same file.
    const std::string path = "/tmp/bench-stream-lines-" + std::to_string(getpid());
    const std::string text = Lines();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const std::string name = win32layer::ToWindowsPath(path);
    Osk::IO::FileStream stream;
    // The cache size comes from the argument: 256 or 4096 bytes.
    stream.SetCacheSize(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        // Reopened in each iteration, so every pass reads from the start and the open is part of
        // the timed cost.
        stream.Open(name.c_str(), 1);
        std::string line;
        while (stream.ReadLine(line)) {
            benchmark::DoNotOptimize(line);
        }
        stream.Close();
    }
    // Each iteration reads the whole text once.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::remove(path.c_str());
}
BENCHMARK(FileLines)->Arg(256)->Arg(4096);

void MemoryLines(benchmark::State& state)
{
    const std::string text = Lines();
    for (auto _ : state) {
        // The stream reads straight from the text buffer, so this reads the same lines with no
        // file access.
        MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
        std::string line;
        while (stream.ReadLine(line)) {
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(MemoryLines);

// 705 793 lines of 70 or 71 bytes, CR LF ended: about 50 MB.
std::string LargeLines()
{
    std::string text;
    text.reserve(51 * 1000 * 1000);
    for (int i = 0; i < 705793; ++i) {
        std::string line = "row " + std::to_string(i) + " of level " + std::to_string(i % 97) + ", tiles: ";
        // The prefix, at most 31 bytes long, is padded to 68 with '#' on even lines and '.' on odd
        // ones.
        line.resize(68, i % 2 == 0 ? '#' : '.');
        text += line + (i % 3 == 0 ? "x" : "") + "\r\n";
    }
    return text;
}

void FileLinesAgainstGetline(benchmark::State& state)
{
    const std::string path = "/tmp/bench-stream-lines-large-" + std::to_string(getpid());
    {
        const std::string text = LargeLines();
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    const std::string name = win32layer::ToWindowsPath(path);
    // Captured by reference and reset at the start of each run, so the checks count only that
    // run's lines.
    size_t ownLines = 0;
    size_t otherLines = 0;
    PairTiming::Run(
        state,
        [&] {
            Osk::IO::FileStream stream(name.c_str(), 1);
            std::string line;
            ownLines = 0;
            while (stream.ReadLine(line)) {
                benchmark::DoNotOptimize(line.data());
                ++ownLines;
            }
            // A stream that failed to open is a failure even before the line count is compared.
            return stream.IsOpen() && ownLines == 705793;
        },
        [&] {
            std::ifstream file(path, std::ios::binary);
            std::string line;
            otherLines = 0;
            // In binary mode getline splits only on LF and keeps each CR, so it sees the same 705
            // 793 lines.
            while (std::getline(file, line)) {
                benchmark::DoNotOptimize(line.data());
                ++otherLines;
            }
            return otherLines == 705793;
        });
    // Removed after the last run.
    std::remove(path.c_str());
}
BENCHMARK(FileLinesAgainstGetline)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
