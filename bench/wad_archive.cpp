// Reads every entry of a WAD archive of about 50 MB (2300 entries) once:
// through WADFile::OpenEntry by index against one fopen and an fseek and
// fread per entry, and through CWADFileSystem::OpenFile by name against an
// fopen, fseek and fread per entry (the file system hands out a stream of
// its own for each). Timed alternately, each prints the ratio.
#include "Common/io/WADFile.h"
#include "Common/io/WADFileSystem.h"

#include "win32/layer.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Both benchmarks use this count. The by-index benchmark also checks that the WADFile reports
// exactly this many entries, so a reader that drops or adds entries fails the run.
constexpr uint32_t kEntries = 2300;

// The name uses backslashes, the form that is written into the archive and asked for by name. The
// offset counts from the start of the file and stays 0 until the Archive constructor fills it in.
struct Entry {
    std::string name;
    uint32_t offset;
    uint32_t size;
};

// Writes the value as four bytes, least significant first, and the char cast keeps the low 8 bits
// of each shift. For example, 0x01020304 becomes 04 03 02 01.
void AppendU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
}

// The archive file, written once per process, and its directory.
class Archive {
public:
    // The process id in the path gives each process its own archive file, so parallel runs never
    // share one.
    Archive() : path_("/tmp/bench-wad-" + std::to_string(getpid()) + ".wad")
    {
        for (uint32_t i = 0; i < kEntries; ++i) {
            // Names follow the pattern data\levels\Part<i/100>\Tile<i>.bin, with 100 tiles per
            // part. Sizes run from 18000 to 25999. For example, i = 217 gives 217*37 = 8029, and
            // 8029 % 8000 = 29, so the size is 18029.
            entries_.push_back(
                Entry{"data\\levels\\Part" + std::to_string(i / 100) + "\\Tile" + std::to_string(i) + ".bin", 0,
                      18000 + (i * 37) % 8000});
        }
        std::string directory;
        // Data starts after the 23-byte header, the 4-byte count and the whole directory. Each
        // directory record is a length, the name, an offset, a size and a zero, which is 16 bytes
        // plus the name. This first pass only sums those records.
        uint32_t offset = 23 + 4;
        for (const Entry& entry : entries_) {
            offset += 16 + static_cast<uint32_t>(entry.name.size());
        }
        // Entries are laid out back to back in directory order. Each offset is the previous offset
        // plus the previous size.
        for (Entry& entry : entries_) {
            entry.offset = offset;
            offset += entry.size;
            AppendU32(directory, static_cast<uint32_t>(entry.name.size()));
            directory += entry.name;
            AppendU32(directory, entry.offset);
            AppendU32(directory, entry.size);
            AppendU32(directory, 0);
        }
        // This string is exactly 23 characters, which matches the 23 added into the first offset.
        std::string bytes = "23 bytes, not examined.";
        AppendU32(bytes, kEntries);
        bytes += directory;
        for (const Entry& entry : entries_) {
            // Each entry is filled with one letter picked by its size modulo 26, so entries of
            // different sizes hold different bytes.
            bytes.append(entry.size, static_cast<char>('a' + entry.size % 26));
        }
        FILE* file = std::fopen(path_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        megabytes_ = static_cast<double>(bytes.size()) / 1e6;
    }
    ~Archive() { std::remove(path_.c_str()); }

    const std::string& Path() const { return path_; }
    std::string WindowsPath() const { return win32layer::ToWindowsPath(path_); }
    const std::vector<Entry>& Entries() const { return entries_; }
    double Megabytes() const { return megabytes_; }

private:
    std::string path_;
    std::vector<Entry> entries_;
    double megabytes_ = 0;
};

// The function-local static builds and writes the archive on first use only. Both benchmarks then
// share it until process exit, when the destructor deletes the file.
const Archive& TheArchive()
{
    static const Archive archive;
    return archive;
}

// Succeeds only when both the seek and a full read of entry.size bytes succeed. The buffer is
// resized first, so a short read still leaves it sized for the entry.
bool ReadEntry(FILE* file, const Entry& entry, std::vector<char>& buffer)
{
    buffer.resize(entry.size);
    return std::fseek(file, entry.offset, SEEK_SET) == 0 &&
           std::fread(buffer.data(), 1, entry.size, file) == entry.size;
}

void EveryEntryByIndex(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    std::vector<char> buffer;
    // The first lambda reads through WADFile by index. The second reads every entry through one
    // stdio handle. Each lambda returns false when it could not open or read.
    PairTiming::Run(
        state,
        [&] {
            WADFile wad;
            if (!wad.Open(archive.WindowsPath())) {
                return false;
            }
            uint64_t total = 0;
            for (uint32_t i = 0; i < wad.EntryCount(); ++i) {
                MemoryStream entry = wad.OpenEntry(i);
                total += entry.Size();
                benchmark::DoNotOptimize(entry.Data());
            }
            return wad.EntryCount() == kEntries && total > 0;
        },
        [&] {
            FILE* file = std::fopen(archive.Path().c_str(), "rb");
            if (file == nullptr) {
                return false;
            }
            bool read = true;
            for (const Entry& entry : archive.Entries()) {
                // ReadEntry is placed before && read so every entry is still read after an earlier
                // failure, which keeps the work per pass the same.
                read = ReadEntry(file, entry, buffer) && read;
                benchmark::DoNotOptimize(buffer.data());
            }
            std::fclose(file);
            return read;
        });
    state.counters["MB"] = archive.Megabytes();
}
BENCHMARK(EveryEntryByIndex)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void EveryEntryByName(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    // The archive is mounted once, before timing, so mounting is outside both timed lambdas.
    CWADFileSystem fileSystem;
    if (!fileSystem.AddWAD(archive.WindowsPath())) {
        state.SkipWithError("archive not mounted");
        return;
    }
    std::vector<char> buffer;
    PairTiming::Run(
        state,
        [&] {
            bool read = true;
            for (const Entry& entry : archive.Entries()) {
                Osk::IO::FileStream file = fileSystem.OpenFile(entry.name);
                buffer.resize(entry.size);
                read = file.ReadBlock(buffer.data(), entry.size) == entry.size && read;
                benchmark::DoNotOptimize(buffer.data());
            }
            return read;
        },
        [&] {
            bool read = true;
            for (const Entry& entry : archive.Entries()) {
                // The baseline opens the file again for each entry, matching the stream that
                // OpenFile hands out per name.
                FILE* file = std::fopen(archive.Path().c_str(), "rb");
                if (file == nullptr) {
                    return false;
                }
                read = ReadEntry(file, entry, buffer) && read;
                benchmark::DoNotOptimize(buffer.data());
                std::fclose(file);
            }
            return read;
        });
    state.counters["MB"] = archive.Megabytes();
}
BENCHMARK(EveryEntryByName)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
