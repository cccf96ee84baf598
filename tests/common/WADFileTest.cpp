/*
 * Tests a WAD archive reader: a directory of named entries after a fixed 23-byte header, opened
 * either from a caller's buffer or from a file on disk. Archive builds byte images whose directory
 * records point at data laid end to end. Each test opens one through OpenFromMemory or Open,
 * queries the directory by name or index, and reads entries through the MemoryStream that
 * OpenEntry returns. Failures are checked through the log lines a CopyDataSink captures, so the
 * exact message text is part of what is tested. Close keeps the directory and Reset empties it.
 */
#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "Common/io/WADFile.h"

#include "ByteFixture.h"
#include "CopyDataSink.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::ByteFixture;
using testsupport::CopyDataSink;
using testsupport::TempFolder;

using Files = std::vector<std::pair<std::string, std::string>>;

// The header text is only filler of the right length. The static_assert keeps it equal to
// WADFile::kHeaderSize, and the minus one drops the terminating zero that sizeof counts.
const char kHeader[] = "23 bytes, not examined.";
static_assert(sizeof(kHeader) - 1 == WADFile::kHeaderSize);

// An archive whose entries follow its directory in the order given.
ByteFixture Archive(const Files& files)
{
    // The first data byte follows the header, the 4-byte count and every directory record; each
    // record is a length-prefixed name (4 + name length) plus three 32-bit fields. For kThreeFiles
    // this is 23 + 4 + 31 + 31 + 22 = 111, so the entries start at 111, 121 and 141.
    uint32_t offset = WADFile::kHeaderSize + 4;
    for (const auto& [name, bytes] : files) {
        offset += 4 + static_cast<uint32_t>(name.size()) + 12;
    }
    ByteFixture archive;
    archive.Raw(kHeader).U32(static_cast<uint32_t>(files.size()));
    for (const auto& [name, bytes] : files) {
        // Each record holds the name, the entry's offset, its size and a fourth field that no test
        // here reads back. The offset then advances by the entry's size, so the entries sit back
        // to back in directory order.
        archive.Str(name).U32(offset).U32(static_cast<uint32_t>(bytes.size())).U32(0xDEADBEEF);
        offset += static_cast<uint32_t>(bytes.size());
    }
    for (const auto& [name, bytes] : files) {
        archive.Raw(bytes);
    }
    return archive;
}

// The names are 15, 15 and 6 bytes long and the contents 10, 20 and 30 bytes, which give the
// offsets and the total of 60 checked below.
const Files kThreeFiles = {
    {"data\\level1.txt", std::string(10, '1')},
    {"sounds\\jump.ogg", std::string(20, 'j')},
    {"readme", std::string(30, 'r')},
};

// Reads byte by byte until IsFailed reports a failed read, so the byte from the failing read is
// never appended; an empty entry yields an empty string.
std::string ReadAll(IIOStream& stream)
{
    std::string bytes;
    for (uint8_t byte = stream.ReadU8(); !stream.IsFailed(); byte = stream.ReadU8()) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

TEST(WADFileDirectory, EntriesAreFoundByNameWithoutRegardToCase)
{
    const ByteFixture archive = Archive(kThreeFiles);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    EXPECT_EQ(wad.EntryCount(), 3u);
    // Lookup compares whole names without regard to ASCII case, so neither a prefix ("readm") nor
    // a longer name ("readme2") matches; -1 is the miss value.
    EXPECT_EQ(wad.FindEntry("DATA\\LEVEL1.TXT"), 0);
    EXPECT_EQ(wad.FindEntry("ReadMe"), 2);
    EXPECT_EQ(wad.FindEntry("readm"), -1);
    EXPECT_EQ(wad.FindEntry("readme2"), -1);
    EXPECT_EQ(wad.EntryName(1), "sounds\\jump.ogg");
    EXPECT_EQ(wad.EntrySize("SOUNDS\\JUMP.OGG"), 20u);
    // Lookups by name and by index agree, and entry 1 starts 10 bytes after entry 0 because entry
    // 0 holds 10 bytes. TotalSize equals 10 + 20 + 30, the sum of the entry sizes.
    EXPECT_EQ(wad.EntryOffset("data\\level1.txt"), wad.EntryOffset(0u));
    EXPECT_EQ(wad.EntryOffset(1u), wad.EntryOffset(0u) + 10);
    EXPECT_EQ(wad.TotalSize(), 60u);
}

// The name index gives what a case-blind scan in file order gives: the first
// of the names that differ only in case, and no match across bytes outside
// ASCII, whose case the comparison leaves alone.
TEST(WADFileDirectory, NamesDifferingOnlyInCaseFindTheFirst)
{
    // Indices 0, 1 and 3 hold one name in three letter cases. Indices 2 and 4 differ from each
    // other in ASCII letters and also in one non-ASCII byte, so only the ASCII letters may fold.
    const Files files = {{"Tile.bin", "1"}, {"TILE.BIN", "2"}, {"f\xFCr", "3"}, {"tile.bin", "4"}, {"F\xDCR", "5"}};
    const ByteFixture archive = Archive(files);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    EXPECT_EQ(wad.FindEntry("tile.BIN"), 0);
    EXPECT_EQ(wad.FindEntry("TILE.BIN"), 0);
    // "F\xFCR" folds f and r to reach index 2, whose non-ASCII byte is the same. "f\xDCr" reaches
    // index 4 in the same way, so \xFC and \xDC are never treated as one letter.
    EXPECT_EQ(wad.FindEntry("F\xFCR"), 2);
    EXPECT_EQ(wad.FindEntry("f\xDCr"), 4);
    EXPECT_EQ(wad.EntryOffset("tile.bin"), wad.EntryOffset(0u));

    // A second directory replaces the first one's names.
    wad.Close();
    const ByteFixture other = Archive({{"readme", "r"}});
    const ByteBuffer otherBuffer(other.Data(), other.Size());
    ASSERT_TRUE(wad.OpenFromMemory(otherBuffer));
    EXPECT_EQ(wad.FindEntry("tile.bin"), -1);
    EXPECT_EQ(wad.FindEntry("README"), 0);
    wad.Reset();
    EXPECT_EQ(wad.FindEntry("readme"), -1);
}

// Index 3 is one past the last entry. Every query answers with 0, an empty name or a stream that
// is not open, rather than failing.
TEST(WADFileDirectory, MissingNamesAndIndicesGiveZeroAndEmpty)
{
    const ByteFixture archive = Archive(kThreeFiles);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    EXPECT_EQ(wad.EntryOffset("missing"), 0u);
    EXPECT_EQ(wad.EntrySize("missing"), 0u);
    EXPECT_EQ(wad.EntrySize(3u), 0u);
    EXPECT_EQ(wad.EntryOffset(3u), 0u);
    EXPECT_EQ(wad.EntryName(3), "");
    EXPECT_FALSE(wad.OpenEntry(3).IsOpen());
}

TEST(WADFileDirectory, AHeaderAndACountOfZeroIsAnEmptyArchive)
{
    CopyDataSink viewer("Tracewell V2");
    ByteFixture empty;
    // A header plus a zero count is a complete archive, so Open succeeds with no entries.
    empty.Raw(kHeader).U32(0);
    MemoryStream stream(empty.Data(), empty.Size(), 1);
    WADFile wad;
    EXPECT_TRUE(wad.Open(stream));
    EXPECT_EQ(wad.EntryCount(), 0u);

    ByteFixture shortHeader;
    // One byte short of the header fails without any log line.
    shortHeader.Raw("only 22 header bytes..");
    MemoryStream shortStream(shortHeader.Data(), shortHeader.Size(), 1);
    EXPECT_FALSE(wad.Open(shortStream));
    EXPECT_TRUE(viewer.Received().empty());

    // A default MemoryStream is not open, and only this case logs the "not good" line.
    MemoryStream closed;
    EXPECT_FALSE(wad.Open(closed));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "WADFile::Open stream is not good\n");
}

// Holds one malformed archive per case. The name becomes the test name, and logLine is the first
// line Open must log for that archive.
struct LyingDirectory {
    const char* name;
    ByteFixture archive;
    const char* logLine;
};

std::vector<LyingDirectory> LyingDirectories()
{
    std::vector<LyingDirectory> cases;
    {
        ByteFixture archive;
        // A count of 0x10000000 followed by a single record is refused by the count itself, and
        // the message shows that count in decimal.
        archive.Raw(kHeader).U32(0x10000000).Str("a").U32(0).U32(0).U32(0);
        cases.push_back({"countBeyondTheData", archive, "WADFile::Open Entry count 268435456 exceeds the archive\n"});
    }
    {
        ByteFixture archive;
        // The second record's name length reads as 1000 but only 15 bytes follow, so the directory
        // runs out after the first complete entry.
        archive.Raw(kHeader).U32(2).Str("a").U32(0).U32(0).U32(0).U32(1000).Raw("bcdefghijklmnop");
        cases.push_back({"nameBeyondTheData", archive, "WADFile::Open The directory ends after 1 of 2 entries\n"});
    }
    {
        // The first entry takes 31 bytes, the second is cut after 19.
        ByteFixture archive = Archive(kThreeFiles);
        // Cut takes that many bytes off the end: 171 - 94 leaves 77 = 27 + 31 + 19, which is the
        // header and count, the whole first record, and 19 bytes of the second.
        archive.Cut(archive.Size() - (WADFile::kHeaderSize + 4 + 50));
        cases.push_back(
            {"cutInsideTheSecondEntry", archive, "WADFile::Open The directory ends after 1 of 3 entries\n"});
    }
    {
        ByteFixture archive;
        archive.Raw(kHeader);
        // Only the header is present, so the count itself cannot be read.
        cases.push_back({"noCount", archive, "WADFile::Open The archive ends before its entry count\n"});
    }
    return cases;
}

class WADFileLyingDirectory : public ::testing::TestWithParam<LyingDirectory> {};

TEST_P(WADFileLyingDirectory, FailsWithAnEmptyDirectory)
{
    CopyDataSink viewer("Tracewell V2");
    const ByteBuffer buffer(GetParam().archive.Data(), GetParam().archive.Size());
    WADFile wad;
    // Every malformed directory leaves the reader with no entries, and the memory path logs a
    // second, fixed line after the specific one.
    EXPECT_FALSE(wad.OpenFromMemory(buffer));
    EXPECT_EQ(wad.EntryCount(), 0u);
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, GetParam().logLine);
    EXPECT_EQ(viewer.Received()[1].text, "open from stream\n");
}

// The generator names each instance after its case, so a failure shows up under a name such as
// noCount.
INSTANTIATE_TEST_SUITE_P(Archives, WADFileLyingDirectory, ::testing::ValuesIn(LyingDirectories()),
                         [](const ::testing::TestParamInfo<LyingDirectory>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(WADFileMemory, AnEntryStreamReadsTheCallersBytesInPlace)
{
    const ByteFixture archive = Archive(kThreeFiles);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    // The entry stream points into the caller's buffer at the entry's offset instead of holding a
    // copy, so the buffer must outlive the stream.
    MemoryStream entry = wad.OpenEntry(1);
    ASSERT_TRUE(entry.IsOpen());
    EXPECT_EQ(entry.Data(), buffer.DataConst() + wad.EntryOffset(1u));
    EXPECT_EQ(ReadAll(entry), kThreeFiles[1].second);
    MemoryStream other = wad.OpenEntry(2);
    EXPECT_EQ(ReadAll(other), kThreeFiles[2].second);

    // After Close the directory is still there, but no entry opens any more, unlike the file case
    // below.
    wad.Close();
    EXPECT_EQ(wad.EntryCount(), 3u);
    EXPECT_FALSE(wad.OpenEntry(1).IsOpen());
}

TEST(WADFileMemory, ASecondBufferNeedsACloseFirst)
{
    CopyDataSink viewer("Tracewell V2");
    const ByteFixture archive = Archive(kThreeFiles);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    // A reader that already holds a buffer refuses a second one and logs one line. After Reset the
    // directory is empty and the same buffer opens again.
    EXPECT_FALSE(wad.OpenFromMemory(buffer));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Memory open failed\n");
    wad.Reset();
    EXPECT_EQ(wad.EntryCount(), 0u);
    EXPECT_TRUE(wad.OpenFromMemory(buffer));
}

TEST(WADFileMemory, EntriesReachingPastTheArchiveAreRefused)
{
    CopyDataSink viewer("Tracewell V2");
    ByteFixture archive;
    archive.Raw(kHeader)
        .U32(3)
        .Str("past")
        .U32(85)
        .U32(8)
        .U32(0)
        .Str("wraps")
        .U32(0xFFFFFFF0)
        .U32(0x20)
        .U32(0)
        .Str("edge")
        .U32(88)
        .U32(2)
        .U32(0)
        .Raw("xy");
    // Header 23 + count 4 + records of 20, 21 and 20 bytes puts "xy" at offsets 88 and 89, so the
    // archive is 90 bytes long.
    ASSERT_EQ(archive.Size(), 90u);
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile wad;
    ASSERT_TRUE(wad.OpenFromMemory(buffer));
    // "past" ends at 85 + 8 = 93, beyond 90. "wraps" would end at 0xFFFFFFF0 + 0x20, which wraps
    // to 0x10 in 32-bit arithmetic, and it is still refused.
    EXPECT_FALSE(wad.OpenEntry(0).IsOpen());
    EXPECT_FALSE(wad.OpenEntry(1).IsOpen());
    // "edge" ends at 88 + 2 = 90, exactly the archive's end, and that is allowed.
    MemoryStream edge = wad.OpenEntry(2);
    EXPECT_EQ(ReadAll(edge), "xy");
    // Each refusal logs one line naming the entry, and the entry that opens logs nothing.
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "WADFile::OpenEntry Entry past lies outside the archive\n");
    EXPECT_EQ(viewer.Received()[1].text, "WADFile::OpenEntry Entry wraps lies outside the archive\n");
}

TEST(WADFileOnDisk, EntriesAreReadIntoTheEntryBufferRightAfterOpen)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const ByteFixture archive = Archive(kThreeFiles);
    folder.WriteFile("game.wad", std::string(archive.Bytes().begin(), archive.Bytes().end()));
    WADFile wad;
    // The on-disk archive is opened by path, and OpenEntry delivers each entry as a MemoryStream.
    ASSERT_TRUE(wad.Open(folder.WindowsPath("game.wad")));
    EXPECT_EQ(wad.EntryCount(), 3u);
    MemoryStream first = wad.OpenEntry(0);
    EXPECT_EQ(ReadAll(first), kThreeFiles[0].second);
    MemoryStream third = wad.OpenEntry(2);
    EXPECT_EQ(ReadAll(third), kThreeFiles[2].second);

    // Unlike an archive opened from memory, Close does not stop entries from opening.
    wad.Close();
    MemoryStream again = wad.OpenEntry(1);
    EXPECT_EQ(ReadAll(again), kThreeFiles[1].second);
}

// The open archive file serves every entry in any order; its size is asked
// anew for each, so an entry that a grown file now holds opens.
TEST(WADFileOnDisk, TheOpenFileServesEntriesAndSeesTheFileGrow)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    Files files = kThreeFiles;
    files.push_back({"grows", "abc"});
    const ByteFixture archive = Archive(files);
    const std::string bytes(archive.Bytes().begin(), archive.Bytes().end());
    // The file lacks its last byte, so the fourth entry, "grows" (3 bytes), has only 2 bytes on
    // disk while the first three entries are whole.
    folder.WriteFile("game.wad", bytes.substr(0, bytes.size() - 1));
    WADFile wad;
    ASSERT_TRUE(wad.Open(folder.WindowsPath("game.wad")));
    // Entry 0 is read twice and out of order, so each OpenEntry must find its own position rather
    // than rely on where the last read stopped.
    for (uint32_t index : {2u, 0u, 1u, 0u}) {
        MemoryStream entry = wad.OpenEntry(index);
        EXPECT_EQ(ReadAll(entry), files[index].second) << index;
    }
    {
        // The sink lives only around the refused call, so it sees that refusal alone.
        CopyDataSink viewer("Tracewell V2");
        EXPECT_FALSE(wad.OpenEntry(3).IsOpen());
        ASSERT_EQ(viewer.Received().size(), 1u);
        EXPECT_EQ(viewer.Received()[0].text, "WADFile::OpenEntry Entry grows lies outside the archive\n");
    }
    // Rewriting the whole file under the same open reader makes entry 3 available without
    // reopening.
    folder.WriteFile("game.wad", bytes);
    MemoryStream grown = wad.OpenEntry(3);
    EXPECT_EQ(ReadAll(grown), "abc");
    MemoryStream first = wad.OpenEntry(0);
    EXPECT_EQ(ReadAll(first), files[0].second);
}

TEST(WADFileOnDisk, AnEmptyEntryIsAnOpenEmptyStreamAsInMemory)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // The empty entry shares its offset (69) with "after", so opening it must not take any of
    // "after"'s bytes.
    const ByteFixture archive = Archive({{"empty", ""}, {"after", "abc"}});
    folder.WriteFile("empty.wad", std::string(archive.Bytes().begin(), archive.Bytes().end()));
    WADFile onDisk;
    ASSERT_TRUE(onDisk.Open(folder.WindowsPath("empty.wad")));
    const ByteBuffer buffer(archive.Data(), archive.Size());
    WADFile inMemory;
    ASSERT_TRUE(inMemory.OpenFromMemory(buffer));
    // Both modes must give an open stream of size 0 for the empty entry, not a closed one.
    for (WADFile* wad : {&onDisk, &inMemory}) {
        MemoryStream empty = wad->OpenEntry(0);
        EXPECT_TRUE(empty.IsOpen());
        EXPECT_EQ(empty.Size(), 0u);
        EXPECT_EQ(ReadAll(empty), "");
        MemoryStream after = wad->OpenEntry(1);
        EXPECT_EQ(ReadAll(after), "abc");
    }
}

TEST(WADFileOnDisk, AnEntryPastTheFileEndAndAMissingFileAreRefused)
{
    CopyDataSink viewer("Tracewell V2");
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    ByteFixture archive;
    // The directory claims a 1 GiB entry at offset 0 in a 46-byte file. Open accepts it, and only
    // OpenEntry refuses it.
    archive.Raw(kHeader).U32(1).Str("big").U32(0).U32(1 << 30).U32(0);
    folder.WriteFile("lying.wad", std::string(archive.Bytes().begin(), archive.Bytes().end()));
    WADFile wad;
    ASSERT_TRUE(wad.Open(folder.WindowsPath("lying.wad")));
    EXPECT_FALSE(wad.OpenEntry(0).IsOpen());
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "WADFile::OpenEntry Entry big lies outside the archive\n");

    WADFile missing;
    // A missing file fails Open and leaves the reader not open.
    EXPECT_FALSE(missing.Open(folder.WindowsPath("missing.wad")));
    EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
