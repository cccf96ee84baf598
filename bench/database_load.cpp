// Loads a text database of about 50 MB (100 tables of 4 language columns and
// 2750 rows each) from a file through Database::Load, against reading the
// same file with fread and parsing it with a plain loader into maps of string
// columns; timed alternately, printing the ratio.
#include "Common/data/Database.h"
#include "Common/data/SimpleTable.h"
#include "Common/data/Table.h"
#include "Common/io/FileStream.h"

#include "win32/layer.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// 100 tables of 4 columns and 2750 rows make 1 100 000 strings.
constexpr uint32_t kTables = 100;
constexpr uint32_t kLanguages = 4;
constexpr uint32_t kRows = 2750;

// Lowest byte first, so 4 is written as the bytes 04 00 00 00.
void AppendU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
}

// A 4-byte length and then the raw bytes, with no terminator.
void AppendString(std::string& out, const std::string& text)
{
    AppendU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// The file in version 4: every table a simple table with one column per
// language.
std::string DatabaseFile()
{
    std::string out;
    // About 52 MB, so the appends into a file of about 50 MB do not reallocate.
    out.reserve(52 * 1000 * 1000);
    AppendU32(out, Osk::Database::Database::kMagic);
    // Version 4, then a field of 1 that the plain loader reads past without checking.
    AppendU32(out, 4);
    AppendU32(out, 1);
    AppendU32(out, kTables);
    for (uint32_t table = 0; table < kTables; ++table) {
        AppendU32(out, Osk::Database::Table::kSimpleTable);
        AppendString(out, "Texts" + std::to_string(table));
        AppendU32(out, Osk::Database::SimpleTable::kFormatTag);
        AppendU32(out, kLanguages);
        AppendU32(out, kRows);
        // Column keys are the language numbers 1 to 4; each key is followed by kRows strings.
        for (uint32_t language = 1; language <= kLanguages; ++language) {
            AppendU32(out, language);
            for (uint32_t row = 0; row < kRows; ++row) {
                std::string text = "Text " + std::to_string(row) + " of table " + std::to_string(table) + " in " +
                                   std::to_string(language);
                // Lengths run from 30 to 52, for example row 1 of table 0 gives 30 + 7 % 23 = 37;
                // the longest text, "Text 2749 of table 99 in 4", is 26 characters, so every text
                // is padded with '~'.
                text.resize(30 + (row * 7 + table) % 23, '~');
                AppendString(out, text);
            }
        }
    }
    return out;
}

// What a program would write without the stream classes: the whole file in
// one fread, then the same layout parsed into string columns.
class PlainLoader {
public:
    bool Load(const std::string& path)
    {
        tables_.clear();
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            return false;
        }
        std::fseek(file, 0, SEEK_END);
        // The buffer is sized to the whole file as reported by ftell after seeking to the end.
        bytes_.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        const bool read = std::fread(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
        std::fclose(file);
        at_ = 0;
        // A short read or a wrong magic fails before any parsing; the first U32 call reads the
        // magic.
        if (!read || U32() != Osk::Database::Database::kMagic) {
            return false;
        }
        // The version and the following field are skipped.
        U32();
        U32();
        const uint32_t tables = U32();
        // Every loop also stops once ok_ turns false, so a truncated file ends the parse early.
        for (uint32_t t = 0; t < tables && ok_; ++t) {
            // The table type tag is skipped here, and the format tag after the name.
            U32();
            std::map<uint32_t, std::vector<std::string>>& columns = tables_[String()];
            U32();
            const uint32_t columnCount = U32();
            const uint32_t rowCount = U32();
            for (uint32_t c = 0; c < columnCount && ok_; ++c) {
                std::vector<std::string>& texts = columns[U32()];
                texts.reserve(rowCount);
                for (uint32_t r = 0; r < rowCount && ok_; ++r) {
                    texts.push_back(String());
                }
            }
        }
        // Names are map keys, so duplicate table names would merge and fail the count check.
        return ok_ && tables_.size() == kTables;
    }

private:
    uint32_t U32()
    {
        uint32_t value = 0;
        // Compares against the remaining byte count rather than adding to at_; at_ never passes
        // the size, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < 4) {
            ok_ = false;
            return 0;
        }
        std::memcpy(&value, bytes_.data() + at_, 4);
        at_ += 4;
        return value;
    }

    std::string String()
    {
        const uint32_t length = U32();
        // A length larger than the remaining bytes sets ok_ false instead of reading past the
        // buffer.
        if (bytes_.size() - at_ < length) {
            ok_ = false;
            return {};
        }
        std::string text(bytes_.data() + at_, length);
        at_ += length;
        return text;
    }

    std::vector<char> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
    std::map<std::string, std::map<uint32_t, std::vector<std::string>>> tables_;
};

void LoadAgainstPlainLoader(benchmark::State& state)
{
    const std::string path = "/tmp/bench-database-" + std::to_string(getpid());
    {
        // The scope frees the generated string before the timing starts.
        const std::string bytes = DatabaseFile();
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        // File size in millions of bytes.
        state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    }
    const std::string name = win32layer::ToWindowsPath(path);
    PairTiming::Run(
        state,
        [&] {
            Osk::Database::Database database;
            Osk::IO::FileStream stream(name.c_str(), 1);
            // Counts as done only when every table was loaded.
            return database.Load(stream) && database.TableCount() == kTables;
        },
        [&] {
            PlainLoader loader;
            return loader.Load(path);
        });
    std::remove(path.c_str());
}
// Iterations continue for at least 3 seconds.
BENCHMARK(LoadAgainstPlainLoader)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
