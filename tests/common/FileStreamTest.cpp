// The file stream on real temporary files. The cache is observed from
// outside: bytes changed on disk behind the stream's back (with POSIX calls)
// are seen only once the stream reads from the system again.
#include "Common/io/Chunk.h"
#include "Common/io/FileStream.h"

#include "TempFolder.h"

#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Osk::IO::FileStream;
using testsupport::TempFolder;

// Sizes the string to count bytes, then shrinks it to what ReadBlock reports. A short read at the
// end of the file gives a shorter string, and a refused read gives an empty one.
std::string ReadText(IIOStream& stream, uint32_t count)
{
    std::string text(count, '\0');
    text.resize(stream.ReadBlock(text.data(), count));
    return text;
}

// Overwrites bytes of a file without going through the stream.
void ChangeOnDisk(const TempFolder& folder, const std::string& name, off_t offset, const std::string& bytes)
{
    const int fd = open(folder.LinuxPath(name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // pwrite writes at the given offset through a separate POSIX descriptor, so the stream's
    // handle position and its cache are untouched. Without O_CREAT the file must already exist,
    // and writing past its end makes it longer.
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    close(fd);
}

// Byte i is '0' + i % 10, so the expected byte at any offset is known; for example, Digits(12) is
// "012345678901" and offset 300 holds '0'.
std::string Digits(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += static_cast<char>('0' + i % 10);
    }
    return text;
}

// --- The five modes ------------------------------------------------------------

struct ModeCase {
    const char* name;
    int32_t mode;
    bool exists;  // the file holds "hello" before the open
    bool opens;
    // The value expected from stream.LastError() right after Open; 0 means the stream reports no
    // error.
    uint32_t lastError;
    const char* reads;  // what a read of 16 bytes gives; null: reading refused
    const char* after;  // the file after writing "XY" and closing; null: no file
};

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, OpenReadAndWriteAsTheModeSays)
{
    const ModeCase& c = GetParam();
    TempFolder folder;
    if (c.exists) {
        folder.WriteFile("f", "hello");
    }
    FileStream stream;
    // Seeding the thread's error with 1234 means an expected 0 shows that the stream does not pass
    // on a stale system error, even for unknown modes.
    SetLastError(1234);
    EXPECT_EQ(stream.Open(folder.WindowsPath("f").c_str(), c.mode), c.opens);
    EXPECT_EQ(stream.IsOpen(), c.opens);
    EXPECT_EQ(stream.LastError(), c.lastError);
    if (c.opens) {
        if (c.reads != nullptr) {
            EXPECT_EQ(ReadText(stream, 16), c.reads);
            // After the read, mode 4 seeks to the end (origin 2) and every other mode seeks to the
            // start, so "XY" overwrites from byte 0; for example, readWrite turns "hello" into
            // "XYllo".
            ASSERT_TRUE(stream.SetPosition(0, c.mode == 4 ? 2 : 0) >= 0);
        } else {
            // Modes without read access return no bytes and set the failed flag.
            EXPECT_EQ(ReadText(stream, 16), "");
            EXPECT_TRUE(stream.IsFailed());
        }
        // The write is tried in every mode that opened; in the read-only rows the file stays
        // "hello", so the write had no effect.
        stream.WriteBlock("XY", 2);
        stream.Close();
        EXPECT_FALSE(stream.IsOpen());
    }
    if (c.after == nullptr) {
        // A null 'after' expects no file, so a failed open must not create one.
        EXPECT_FALSE(folder.Exists("f"));
    } else {
        EXPECT_EQ(folder.ReadFile("f"), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Modes,
    ::testing::Values(ModeCase{"readMissing", 1, false, false, ERROR_FILE_NOT_FOUND, nullptr, nullptr},
                      ModeCase{"read", 1, true, true, 0, "hello", "hello"},
                      ModeCase{"writeEmptiesTheFile", 2, true, true, 0, nullptr, "XY"},
                      ModeCase{"writeCreates", 2, false, true, 0, nullptr, "XY"},
                      ModeCase{"readWrite", 3, true, true, 0, "hello", "XYllo"},
                      ModeCase{"readWriteMissing", 3, false, false, ERROR_FILE_NOT_FOUND, nullptr, nullptr},
                      ModeCase{"appendCreates", 4, false, true, 0, nullptr, "XY"},
                      ModeCase{"appendAtTheEnd", 4, true, true, 0, nullptr, "helloXY"},
                      ModeCase{"sharedRead", 5, true, true, 0, "hello", "hello"},
                      ModeCase{"sharedReadMissing", 5, false, false, ERROR_FILE_NOT_FOUND, nullptr, nullptr},
                      // Unknown modes fail without asking the system.
                      ModeCase{"zero", 0, false, false, 0, nullptr, nullptr},
                      ModeCase{"six", 6, true, false, 0, nullptr, "hello"}),
    [](const ::testing::TestParamInfo<ModeCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A mode 1 reader shuts out a mode 3 writer, but a mode 5 reader does not, and mode 5 itself
// cannot write.
TEST(FileStream, OnlyModeFiveLetsAnotherStreamWrite)
{
    TempFolder folder;
    folder.WriteFile("f", "hello");
    const std::string name = folder.WindowsPath("f");
    FileStream reader(name.c_str(), 1);
    ASSERT_TRUE(reader.IsOpen());
    FileStream writer(name.c_str(), 3);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.LastError(), static_cast<uint32_t>(ERROR_SHARING_VIOLATION));
    // The refused open leaves the writer closed, so seeking reports -1.
    EXPECT_EQ(writer.SetPosition(0, 0), -1);

    FileStream sharingReader(name.c_str(), 5);
    ASSERT_TRUE(sharingReader.IsOpen());
    // Closing the plain reader leaves only the sharing reader, which lets the writer open.
    reader.Close();
    EXPECT_TRUE(writer.Open(name.c_str(), 3));
    EXPECT_EQ(writer.WriteBlock("J", 1), 1u);
    // The sharing reader has not read yet, so its first system read sees the byte the writer has
    // just written.
    EXPECT_EQ(ReadText(sharingReader, 5), "Jello");
    EXPECT_EQ(sharingReader.WriteBlock("x", 1), 0u);  // a shared reader has no write access
}

TEST(FileStream, OpeningAnOpenStreamKeepsTheFirstFile)
{
    TempFolder folder;
    folder.WriteFile("a", "first");
    folder.WriteFile("b", "second");
    FileStream stream(folder.WindowsPath("a").c_str(), 1);
    // Open on an already open stream returns false and leaves the stream reading the first file.
    EXPECT_FALSE(stream.Open(folder.WindowsPath("b").c_str(), 1));
    EXPECT_EQ(ReadText(stream, 16), "first");
}

TEST(FileStream, FailedWideOpenRecordsTheError)
{
    TempFolder folder;
    folder.WriteFile("\xC3\xBC", "wide");
    const std::u16string name = win32layer::Latin1ToUtf16(folder.WindowsPath(""));
    // The wide constructor opens a file whose name is not plain ASCII. A missing wide name fails
    // with ERROR_FILE_NOT_FOUND, just as the narrow form does.
    FileStream stream((name + u"\u00FC").c_str(), 1);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(ReadText(stream, 16), "wide");
    FileStream missing((name + u"missing").c_str(), 1);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.LastError(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
}

// --- The read cache ---------------------------------------------------------------

TEST(FileStreamCache, SmallReadsAreServedFromOneFill)
{
    TempFolder folder;
    folder.WriteFile("f", "0123456789");
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    // The first one-byte read fills the cache with the whole 10-byte file. The change written next
    // stays hidden until the cache runs out, and its last byte makes the file 11 bytes long.
    EXPECT_EQ(stream.ReadU8(), '0');
    ChangeOnDisk(folder, "f", 1, "abcdefghiZ");  // the old bytes 1 to 9 and a new eleventh
    std::string rest;
    for (int i = 0; i < 9; ++i) {
        rest += static_cast<char>(stream.ReadU8());
    }
    EXPECT_EQ(rest, "123456789");
    EXPECT_FALSE(stream.IsFailed());
    // The fill held the whole file; the eleventh byte needs a new system read.
    EXPECT_EQ(stream.ReadU8(), 'Z');
}

TEST(FileStreamCache, ReadPastTheEndGivesZeroAndSetsFailed)
{
    TempFolder folder;
    folder.WriteFile("f", "0123456789");
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    EXPECT_EQ(ReadText(stream, 10), "0123456789");
    // Reading at the end returns 0, sets the failed flag and leaves the position at 10. A
    // successful SetPosition then clears the flag.
    EXPECT_EQ(stream.ReadU8(), 0);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(stream.Position(), 10u);
    ASSERT_EQ(stream.SetPosition(9, 0), 9);
    EXPECT_EQ(stream.ReadU8(), '9');
    EXPECT_FALSE(stream.IsFailed());
}

TEST(FileStreamCache, LargeReadsBypassTheCache)
{
    TempFolder folder;
    folder.WriteFile("f", Digits(1000));
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    // 300 bytes is more than the 256-byte cache, so the read goes straight to the file and no
    // read-ahead is kept. The byte at 300 is therefore read fresh.
    EXPECT_EQ(ReadText(stream, 300), Digits(300));
    ChangeOnDisk(folder, "f", 300, "X");
    EXPECT_EQ(stream.ReadU8(), 'X');  // nothing was cached
}

TEST(FileStreamCache, SmallReadFillsTheCacheSize)
{
    TempFolder folder;
    folder.WriteFile("f", Digits(1000));
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    EXPECT_EQ(ReadText(stream, 100), Digits(100));
    ChangeOnDisk(folder, "f", 100, "X");
    ChangeOnDisk(folder, "f", 256, "Y");
    // The 100-byte read filled bytes 0 to 255. Offset 100 still gives the cached '0' (100 % 10),
    // and 155 more bytes reach offset 256, where a new fill of 256 to 511 picks up the 'Y'.
    EXPECT_EQ(stream.ReadU8(), '0');  // byte 100, from the fill of 256
    EXPECT_EQ(ReadText(stream, 155), Digits(256).substr(101));
    EXPECT_EQ(stream.ReadU8(), 'Y');  // byte 256, from the next fill
    // A read that runs past the cached bytes (257 to 511) takes the rest
    // from a new fill, made after this change.
    ChangeOnDisk(folder, "f", 300, "P");
    ChangeOnDisk(folder, "f", 600, "Q");
    const std::string got = ReadText(stream, 400);
    ASSERT_EQ(got.size(), 400u);
    // got starts at file offset 257. Offset 300 lies in the cached 257 to 511 and keeps its old
    // '0'; offset 600 comes from a fill made after 'Q' was written.
    EXPECT_EQ(got[300 - 257], '0');
    EXPECT_EQ(got[600 - 257], 'Q');
}

TEST(FileStreamCache, SetCacheSizeDropsTheCacheAndKeepsThePosition)
{
    TempFolder folder;
    folder.WriteFile("f", Digits(20));
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    EXPECT_EQ(stream.ReadU8(), '0');
    ChangeOnDisk(folder, "f", 1, "A");
    // Resizing throws away the bytes cached by the first read but keeps the logical position at 1.
    stream.SetCacheSize(4);
    EXPECT_EQ(stream.ReadU8(), 'A');  // byte 1 read anew, at the position
    ChangeOnDisk(folder, "f", 4, "B");
    ChangeOnDisk(folder, "f", 5, "C");
    // Reading byte 1 filled four bytes, offsets 1 to 4. The 'B' at 4 is therefore hidden, and
    // offset 5 needs the next fill, which sees 'C'.
    EXPECT_EQ(stream.ReadU8(), '2');  // bytes 1 to 4 are cached
    EXPECT_EQ(stream.ReadU8(), '3');
    EXPECT_EQ(stream.ReadU8(), '4');
    EXPECT_EQ(stream.ReadU8(), 'C');  // the next fill of 4
}

TEST(FileStreamCache, PositionIsLogicalWhileTheFilePointerIsAhead)
{
    TempFolder folder;
    folder.WriteFile("f", "0123456789");
    FileStream stream(folder.WindowsPath("f").c_str(), 3);
    // In mode 3, reading 3 bytes fills the cache with all 10 bytes. The handle's pointer is then
    // at 10 while Position() stays at 3.
    EXPECT_EQ(ReadText(stream, 3), "012");
    EXPECT_EQ(stream.Position(), 3u);
    // Moving 0 bytes from FILE_CURRENT reports where the handle's pointer is without moving it.
    EXPECT_EQ(SetFilePointer(stream.Handle(), 0, nullptr, FILE_CURRENT), 10u);
    // A write lands at the position, not after the cached read-ahead.
    EXPECT_EQ(stream.WriteBlock("AB", 2), 2u);
    EXPECT_EQ(stream.LastError(), 0u);
    EXPECT_EQ(stream.Position(), 5u);
    // The write replaced offsets 3 and 4, and the next read gives the file's byte at 5 rather than
    // stale read-ahead.
    EXPECT_EQ(stream.ReadU8(), '5');
    stream.Close();
    EXPECT_EQ(folder.ReadFile("f"), "012AB56789");
}

// --- Seeking ------------------------------------------------------------------------

struct SeekCase {
    const char* name;
    int64_t offset;
    int32_t origin;
    // The int32_t value SetPosition returns. position is what Position() reports afterwards, and a
    // refused seek leaves it at 3.
    int32_t result;
    uint64_t position;
    int next;  // the byte read next; -1: the read fails
};

class FileSeeking : public ::testing::TestWithParam<SeekCase> {};

// On "0123456789" after reading 3 bytes through the cache.
TEST_P(FileSeeking, MovesThePositionOnlyWhenTheSystemAgrees)
{
    const SeekCase& c = GetParam();
    TempFolder folder;
    folder.WriteFile("f", "0123456789");
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    ASSERT_EQ(ReadText(stream, 3), "012");
    // Each case starts with the cache filled and the position at 3. A refused seek must leave both
    // the position and the readable byte '3' as they were.
    EXPECT_EQ(stream.SetPosition(c.offset, c.origin), c.result);
    EXPECT_EQ(stream.Position(), c.position);
    const uint8_t next = stream.ReadU8();
    if (c.next < 0) {
        EXPECT_TRUE(stream.IsFailed());
    } else {
        EXPECT_FALSE(stream.IsFailed());
        EXPECT_EQ(next, c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileSeeking,
    ::testing::Values(SeekCase{"askPosition", 0, 1, 3, 3, '3'}, SeekCase{"forward", 2, 1, 5, 5, '5'},
                      SeekCase{"back", -2, 1, 1, 1, '1'}, SeekCase{"fromStart", 7, 0, 7, 7, '7'},
                      SeekCase{"toTheEnd", 0, 2, 10, 10, -1}, SeekCase{"backFromTheEnd", -2, 2, 8, 8, '8'},
                      SeekCase{"pastTheEnd", 20, 0, 20, 20, -1}, SeekCase{"beforeTheStart", -1, 0, -1, 3, '3'},
                      SeekCase{"backBeforeTheStart", -4, 1, -1, 3, '3'},
                      SeekCase{"beforeTheStartFromTheEnd", -11, 2, -1, 3, '3'},
                      SeekCase{"unknownOrigin", 1, 3, -1, 3, '3'}),
    [](const ::testing::TestParamInfo<SeekCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileStream, ClosedStreamHasNoPositionOrSize)
{
    // A default-constructed stream reports the sentinels: -1 from seeking, UINT64_MAX as position,
    // 0xFFFFFFFF as size and INVALID_HANDLE_VALUE as handle.
    FileStream stream;
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.SetPosition(0, 0), -1);
    EXPECT_EQ(stream.Position(), UINT64_MAX);
    EXPECT_EQ(stream.Size(), 0xFFFFFFFFu);
    EXPECT_FALSE(stream.Flush());
    EXPECT_EQ(stream.WriteBlock("x", 1), 0u);
    EXPECT_EQ(stream.ReadU8(), 0);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(stream.Handle(), INVALID_HANDLE_VALUE);
}

TEST(FileStream, SizesAndPositionsBeyondFourGigabytes)
{
    TempFolder folder;
    folder.WriteFile("big", "");
    const uint64_t fiveGiB = 5ull << 30;
    // truncate makes a 5 GiB sparse file without writing data, so reading returns zeros.
    ASSERT_EQ(truncate(folder.LinuxPath("big").c_str(), static_cast<off_t>(fiveGiB)), 0);  // sparse
    FileStream stream(folder.WindowsPath("big").c_str(), 1);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.Size(), fiveGiB);
    // SetPosition returns only an int32_t. 5 << 30 is 0x140000000, and minus 16 that is
    // 0x13FFFFFF0, so the return is the low 32 bits, 0x3FFFFFF0. Position() still gives the full
    // 64-bit value.
    EXPECT_EQ(stream.SetPosition(-16, 2), static_cast<int32_t>(static_cast<uint32_t>(fiveGiB - 16)));
    EXPECT_EQ(stream.Position(), fiveGiB - 16);
    EXPECT_EQ(stream.ReadU64(), 0u);
    EXPECT_EQ(stream.Position(), fiveGiB - 8);
    EXPECT_FALSE(stream.IsFailed());
}

TEST(FileStream, FlushNeedsAFileOpenForWriting)
{
    TempFolder folder;
    FileStream writer(folder.WindowsPath("f").c_str(), 2);
    EXPECT_EQ(writer.WriteU32(7), 4u);
    // Flush succeeds on a mode 2 stream and fails on a read-only one. The u32 written comes back
    // unchanged through the file.
    EXPECT_TRUE(writer.Flush());
    writer.Close();
    FileStream reader(folder.WindowsPath("f").c_str(), 1);
    EXPECT_FALSE(reader.Flush());
    EXPECT_EQ(reader.ReadU32(), 7u);
}

// --- Copies ------------------------------------------------------------------------

TEST(FileStreamCopies, ShareOnePositionAndOneClose)
{
    TempFolder folder;
    folder.WriteFile("f", "abcdefghijkl");
    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    // A copy shares the open file and its position with the original. Reads alternate between the
    // two and keep moving forward together.
    FileStream copy(stream);
    EXPECT_EQ(ReadText(stream, 4), "abcd");
    EXPECT_EQ(ReadText(copy, 4), "efgh");
    EXPECT_EQ(stream.Position(), 8u);
    EXPECT_EQ(copy.Handle(), stream.Handle());
    // Closing any copy closes them all; later reads on the original return nothing and set the
    // failed flag.
    copy.Close();
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(ReadText(stream, 4), "");
    EXPECT_TRUE(stream.IsFailed());
}

TEST(FileStreamCopies, LastCopyClosesTheFile)
{
    TempFolder folder;
    folder.WriteFile("f", "abcdefgh");
    const std::string name = folder.WindowsPath("f");
    FileStream stream(name.c_str(), 1);
    {
        // Destroying a copy does not close the file while another copy still holds it.
        FileStream copy(stream);
        EXPECT_EQ(ReadText(copy, 2), "ab");
    }
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(ReadText(stream, 2), "cd");
    {
        FileStream last(stream);
        // Assigning an empty stream releases this copy's share, leaving 'last' as the only holder.
        stream = FileStream();
        EXPECT_TRUE(last.IsOpen());
        // Still open for reading: a writer is refused until the last copy goes.
        EXPECT_FALSE(FileStream(name.c_str(), 2).IsOpen());
    }
    FileStream writer(name.c_str(), 2);
    EXPECT_TRUE(writer.IsOpen());
}

TEST(FileStreamCopies, ReopeningOneCopyLeavesTheOtherClosed)
{
    TempFolder folder;
    folder.WriteFile("a", "first");
    folder.WriteFile("b", "second");
    FileStream stream(folder.WindowsPath("a").c_str(), 1);
    FileStream copy(stream);
    stream.Close();
    // After Close, reopening one copy binds it to the new file alone; the other copy stays closed.
    ASSERT_TRUE(copy.Open(folder.WindowsPath("b").c_str(), 1));
    EXPECT_EQ(ReadText(copy, 16), "second");
    EXPECT_FALSE(stream.IsOpen());
}

// --- Damaged files -------------------------------------------------------------------

TEST(FileStream, DamagedLengthsInAFileAreNotTrusted)
{
    TempFolder folder;
    folder.WriteFile("cfg", std::string("\x00\xF1\xF0\xFF\xFF\xFF"
                                        "abcd",
                                        10));
    // The lengths stored in this file are not backed by the bytes that follow.
    FileStream stream(folder.WindowsPath("cfg").c_str(), 1);
    Chunk chunk;
    EXPECT_FALSE(chunk.Read(stream));
    // Chunk::Read fails without reserving a buffer for the stored length.
    EXPECT_EQ(chunk.Data().Capacity(), 0u);
    ASSERT_EQ(stream.SetPosition(2, 0), 2);
    std::string text;
    // ReadString returns only the bytes the file has. It keeps the string's capacity small and
    // sets the failed flag.
    EXPECT_EQ(stream.ReadString(text), 4u);
    EXPECT_EQ(text, "abcd");
    EXPECT_LT(text.capacity(), 1000u);
    EXPECT_TRUE(stream.IsFailed());
}

TEST(FileStream, ChunkRoundTripAndTruncatedFile)
{
    TempFolder folder;
    // The chunk's data is written to disk and compared byte for byte on the way back.
    Chunk chunk(0xF100);
    chunk.Data().AppendU32(2);
    chunk.Data().AppendString("Vexlor.dll");
    {
        FileStream out(folder.WindowsPath("vantor.cfg").c_str(), 2);
        EXPECT_TRUE(chunk.Write(out));
    }
    FileStream readOnly(folder.WindowsPath("vantor.cfg").c_str(), 1);
    // Writing to a read-only stream fails. The following Read still starts at offset 0, so the
    // failed write did not move the position.
    EXPECT_FALSE(chunk.Write(readOnly));
    Chunk back;
    EXPECT_TRUE(back.Read(readOnly));
    EXPECT_EQ(back.Id(), 0xF100);
    EXPECT_TRUE(back.Data() == chunk.Data());
    readOnly.Close();

    const std::string whole = folder.ReadFile("vantor.cfg");
    // Dropping the last byte makes the stored data shorter than it claims, so Read must fail.
    folder.WriteFile("vantor.cfg", whole.substr(0, whole.size() - 1));
    FileStream truncated(folder.WindowsPath("vantor.cfg").c_str(), 1);
    EXPECT_FALSE(back.Read(truncated));
}

// --- Lines and strings over the cache ---------------------------------------------------

std::vector<std::string> ReadLines(IIOStream& stream)
{
    // Collects lines until ReadLine returns false at the end. That final call leaves the stream's
    // failed flag set.
    std::vector<std::string> lines;
    std::string line;
    while (stream.ReadLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

// A CR that ends one read-ahead of the line reader (4 KiB) is dropped only
// when the next fill starts with LF; the lines keep their bytes whatever the
// cache size.
TEST(FileStreamLines, ACarriageReturnAtAFillEndIsJudgedByTheNextByte)
{
    TempFolder folder;
    const std::string first = Digits(4095) + "\r\n";                   // CR at 4095, LF at 4096
    const std::string second = Digits(8190 - first.size()) + "\rx\n";  // CR at 8190, x at 8191
    folder.WriteFile("f", first + second + "end\r");
    // Cache sizes below, equal to and above the line reader's 4 KiB read-ahead.
    for (uint32_t cacheSize : {256u, 4096u, 5000u}) {
        FileStream stream(folder.WindowsPath("f").c_str(), 1);
        stream.SetCacheSize(cacheSize);
        const std::vector<std::string> lines = ReadLines(stream);
        ASSERT_EQ(lines.size(), 3u) << cacheSize;
        EXPECT_EQ(lines[0], Digits(4095)) << cacheSize;
        EXPECT_EQ(lines[1], second.substr(0, second.size() - 1)) << cacheSize;
        EXPECT_EQ(lines[2], "end") << cacheSize;
        EXPECT_TRUE(stream.IsFailed());
        EXPECT_EQ(stream.Position(), first.size() + second.size() + 4);
    }
}

TEST(FileStreamLines, AFileShorterThanItsCacheAndOneThatGrows)
{
    TempFolder folder;
    folder.WriteFile("f", "one\ntwo\n");
    // This mode 5 stream's cache is larger than the 8-byte file.
    FileStream stream(folder.WindowsPath("f").c_str(), 5);
    EXPECT_EQ(ReadLines(stream), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(stream.Position(), 8u);
    // Bytes added behind the stream's back are read once they are there.
    ChangeOnDisk(folder, "f", 8, "three\nfour");
    EXPECT_EQ(ReadLines(stream), (std::vector<std::string>{"three", "four"}));
    EXPECT_EQ(stream.Position(), 18u);
}

TEST(FileStreamLines, OtherReadsAndWritesFollowOnAtTheLineEnd)
{
    TempFolder folder;
    folder.WriteFile("f", "ab\ncd\nef\n");
    FileStream stream(folder.WindowsPath("f").c_str(), 3);
    std::string line;
    ASSERT_TRUE(stream.ReadLine(line));
    // After a line, the position sits just past its LF, so the read-ahead does not leak into later
    // reads and writes.
    EXPECT_EQ(stream.Position(), 3u);
    EXPECT_EQ(ReadText(stream, 2), "cd");
    // The position is 5 after "cd", so 'X' replaces the LF there and the next line read is "ef".
    EXPECT_EQ(stream.WriteBlock("X", 1), 1u);  // over the second LF
    ASSERT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(line, "ef");
    stream.Close();
    EXPECT_EQ(folder.ReadFile("f"), "ab\ncdXef\n");

    FileStream writer(folder.WindowsPath("f").c_str(), 2);
    EXPECT_FALSE(writer.ReadLine(line));  // a stream opened for writing reads nothing
    EXPECT_TRUE(writer.IsFailed());
}

// Long strings come in pieces of up to 64 KiB, straight from the file.
TEST(FileStreamStrings, LongStringsAndLongCountsBeyondTheData)
{
    TempFolder folder;
    std::string bytes;
    const std::string text = Digits(200000);
    const uint32_t length = static_cast<uint32_t>(text.size());
    // The layout is a 4-byte length in host byte order, then the text. Next comes 70000 as a count
    // of UTF-16 units, each two bytes. Last comes a count of 1000000 with only 150001 bytes after
    // it.
    bytes.append(reinterpret_cast<const char*>(&length), 4).append(text);
    const uint32_t units = 70000;
    bytes.append(reinterpret_cast<const char*>(&units), 4).append(std::string(2 * units, 'w'));
    const uint32_t huge = 1000000;
    bytes.append(reinterpret_cast<const char*>(&huge), 4).append(text.substr(0, 150001));
    folder.WriteFile("f", bytes);

    FileStream stream(folder.WindowsPath("f").c_str(), 1);
    // The 200000-byte string comes back whole and sets no failure.
    EXPECT_TRUE(stream.ReadString() == text);
    EXPECT_FALSE(stream.IsFailed());
    std::u16string wide;
    EXPECT_EQ(stream.ReadWString(wide), units);
    EXPECT_TRUE(wide == std::u16string(units, u'\x7777'));  // each unit the bytes w, w
    std::string cut;
    EXPECT_EQ(stream.ReadString(cut), 150001u);
    EXPECT_TRUE(cut == text.substr(0, 150001));
    EXPECT_TRUE(stream.IsFailed());
    // The cut string holds the 150001 bytes present and sets the failed flag. Its capacity stays
    // well below the million the file claims.
    EXPECT_LT(cut.capacity(), 400000u);
}

}  // namespace
