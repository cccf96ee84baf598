// The stream contract's typed values, lines and strings, driven through a
// memory stream.
#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::Hex;

// Views the string's characters as the bytes MemoryStream reads; the pointer is only good while
// the string lives unchanged, so each stream here is used inside the scope of its input string.
const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Each Latin-1 character as one little-endian UTF-16 unit.
std::string AsUtf16(const std::string& latin1)
{
    // Appending char by char keeps embedded zero characters; "a\r" becomes the four bytes 61 00 0D
    // 00.
    std::string bytes;
    for (char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// --- Line readers ---------------------------------------------------------

enum class LineReader { Text, Wide, Buffer };

// Expected outcome of one read: the text it produced, the value the reader returned and IsFailed
// right after that read.
struct Line {
    std::string text;
    bool result;
    bool failed;
};

// One table row: a reader kind, its input and the lines expected from consecutive reads on one
// stream; name becomes the test's suffix through the lambda at the end of the instantiation.
struct LineCase {
    const char* name;
    LineReader reader;
    uint32_t bufferSize;  // for the buffer reader
    std::string input;    // Latin-1; the wide reader gets it as UTF-16
    std::vector<Line> lines;
};

// A stream that keeps none of its bytes in memory, so that the text line
// reader takes them one read at a time.
class ByteByByteStream : public IIOStream {
public:
    explicit ByteByByteStream(const std::string& bytes) : bytes_(bytes) {}

    // Hands out at most the bytes still unread and marks failure whenever the request is cut
    // short; with 2 bytes left a request for 8 copies 2 and sets failed_, while a request that
    // fits leaves it clear.
    uint32_t ReadBlock(void* destination, uint32_t count) override
    {
        // position_ never passes bytes_.size(), so the subtraction cannot wrap.
        const uint32_t delivered = std::min<uint32_t>(count, static_cast<uint32_t>(bytes_.size() - position_));
        std::memcpy(destination, bytes_.data() + position_, delivered);
        position_ += delivered;
        failed_ = delivered < count;
        return delivered;
    }

private:
    std::string bytes_;
    size_t position_ = 0;
};

// Performs one read per expected line on the same stream, so each read continues where the
// previous one stopped; all three results are checked after every read, and the index in the
// message points at the first line that differs.
void ExpectLines(IIOStream& stream, const LineCase& c)
{
    for (size_t i = 0; i < c.lines.size(); ++i) {
        std::string text;
        bool result = false;
        if (c.reader == LineReader::Text) {
            result = stream.ReadLine(text);
        } else if (c.reader == LineReader::Wide) {
            std::u16string wide;
            result = stream.ReadLineW(wide);
            // Narrowing each unit undoes AsUtf16 for Latin-1 input, so the wide cases can share
            // the narrow expected texts.
            for (char16_t unit : wide) {
                text += static_cast<char>(unit);
            }
        } else {
            // Prefilling with 'x' makes a missing terminator visible: text is taken up to the
            // first zero, so the reader must end what it wrote with one, even the empty line from
            // a one-byte buffer.
            std::vector<char> buffer(c.bufferSize, 'x');
            result = stream.ReadLine(buffer.data(), c.bufferSize);
            text = buffer.data();
        }
        EXPECT_EQ(text, c.lines[i].text) << "line " << i;
        EXPECT_EQ(result, c.lines[i].result) << "line " << i;
        EXPECT_EQ(stream.IsFailed(), c.lines[i].failed) << "line " << i;
    }
}

class LineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReading, SplitsAtLineFeeds)
{
    const LineCase& c = GetParam();
    // The wide reader consumes two bytes per unit, so it gets the input widened; the other readers
    // get the bytes as written.
    const std::string input = c.reader == LineReader::Wide ? AsUtf16(c.input) : c.input;
    MemoryStream stream(Bytes(input), static_cast<uint32_t>(input.size()), 1);
    ExpectLines(stream, c);
    // The second pass needs a fresh stream because the first one has been read to its end.
    if (c.reader == LineReader::Text) {
        // The text reader scans the bytes a stream holds in memory; without
        // them it gives the same lines.
        SCOPED_TRACE("byte by byte");
        ByteByByteStream bytes(input);
        ExpectLines(bytes, c);
    }
}

// The explicit length pins the nine bytes: a, CR LF, b, CR CR LF, c and a final CR. The text
// reader turns b CR CR LF into "b\r", dropping only the CR in front of LF, and a read with nothing
// left returns false and stays failed.
const std::string kMixed("a\r\nb\r\r\nc\r", 9);

// In bufferFull a 4-byte buffer takes "abc" plus the terminator, the fourth byte d is consumed and
// dropped, and the next read starts at e; with a 1-byte buffer each read gives an empty string yet
// still consumes one byte.
INSTANTIATE_TEST_SUITE_P(
    Table, LineReading,
    ::testing::Values(
        // The text reader keeps a CR unless LF or the end follows it.
        LineCase{"textCrLf",
                 LineReader::Text,
                 0,
                 kMixed,
                 {{"a", true, false}, {"b\r", true, false}, {"c", true, true}, {"", false, true}}},
        LineCase{"textLoneCr", LineReader::Text, 0, "x\ry\n", {{"x\ry", true, false}}},
        LineCase{"textLastLineWithoutLf", LineReader::Text, 0, "one\ntwo", {{"one", true, false}, {"two", true, true}}},
        LineCase{"textEmpty", LineReader::Text, 0, "", {{"", false, true}}},
        LineCase{"textOnlyLf", LineReader::Text, 0, "\n", {{"", true, false}, {"", false, true}}},
        LineCase{"textOnlyCr", LineReader::Text, 0, "\r", {{"", false, true}}},
        LineCase{
            "textZeroByte", LineReader::Text, 0, std::string("a\0b\n", 4), {{std::string("a\0b", 3), true, false}}},
        // The wide reader drops every CR.
        LineCase{"wideCrLf",
                 LineReader::Wide,
                 0,
                 kMixed,
                 {{"a", true, false}, {"b", true, false}, {"c", true, true}, {"", false, true}}},
        LineCase{"wideLoneCr", LineReader::Wide, 0, "x\ry\n", {{"xy", true, false}}},
        LineCase{"wideLastLineWithoutLf", LineReader::Wide, 0, "one\ntwo", {{"one", true, false}, {"two", true, true}}},
        LineCase{"wideEmpty", LineReader::Wide, 0, "", {{"", false, true}}},
        // The buffer reader drops every CR, always answers true, and loses
        // the byte read when the buffer is full.
        LineCase{"bufferCrLf",
                 LineReader::Buffer,
                 16,
                 kMixed,
                 {{"a", true, false}, {"b", true, false}, {"c", true, true}, {"", true, true}}},
        LineCase{"bufferLoneCr", LineReader::Buffer, 16, "x\ry\n", {{"xy", true, false}}},
        LineCase{
            "bufferLastLineWithoutLf", LineReader::Buffer, 16, "one\ntwo", {{"one", true, false}, {"two", true, true}}},
        LineCase{"bufferFull",
                 LineReader::Buffer,
                 4,
                 "abcde\nf\n",
                 {{"abc", true, false}, {"e", true, false}, {"f", true, false}}},
        LineCase{"bufferOfOne", LineReader::Buffer, 1, "ab\n", {{"", true, false}, {"", true, false}}},
        LineCase{"bufferEmpty", LineReader::Buffer, 8, "", {{"", true, true}}}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A zero-size buffer has no room even for the terminator, so the call returns false, writes
// nothing and does not move the position.
TEST(StreamLines, BufferOfSizeZeroIsNotWritten)
{
    const std::string input = "ab\n";
    MemoryStream stream(Bytes(input), 3, 1);
    char untouched = 'x';
    EXPECT_FALSE(stream.ReadLine(&untouched, 0));
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(stream.Position(), 0u);
}

// WriteLine reports the bytes stored including the CR LF it appends: 2 + 2 for "ab" and 2 for an
// empty line.
TEST(StreamLines, WrittenLinesEndInCrLf)
{
    MemoryStream stream;
    ASSERT_TRUE(stream.OpenForWrite(2));
    EXPECT_EQ(stream.WriteLine("ab"), 4u);
    EXPECT_EQ(stream.WriteLine(std::string("")), 2u);
    EXPECT_EQ(Hex(stream.ToByteBuffer()), "61620D0A0D0A");
}

// --- Typed values ------------------------------------------------------------

TEST(StreamValues, WrittenLittleEndianAndReadBack)
{
    // Each value goes out least significant byte first: 0x0203 becomes 03 02, -2 is stored as its
    // two's complement FEFFFFFF, and 1.0f as the IEEE 754 pattern 0x3F800000, bytes 00 00 80 3F.
    MemoryStream writer;
    ASSERT_TRUE(writer.OpenForWrite(2));
    EXPECT_EQ(writer.WriteU8(0x01), 1u);
    EXPECT_EQ(writer.WriteU16(0x0203), 2u);
    EXPECT_EQ(writer.WriteU32(0x04050607), 4u);
    EXPECT_EQ(writer.WriteU64(0x08090A0B0C0D0E0F), 8u);
    EXPECT_EQ(writer.WriteI32(-2), 4u);
    EXPECT_EQ(writer.WriteInt(-3), 4u);
    EXPECT_EQ(writer.WriteF32(1.0f), 4u);
    const ByteBuffer bytes = writer.ToByteBuffer();
    EXPECT_EQ(Hex(bytes), "01030207060504"
                          "0F0E0D0C0B0A0908"
                          "FEFFFFFF"
                          "FDFFFFFF"
                          "0000803F");

    // Reading the same bytes back in order must give every value again without setting the failure
    // flag.
    MemoryStream reader(bytes, 1);
    EXPECT_EQ(reader.ReadU8(), 0x01);
    EXPECT_EQ(reader.ReadU16(), 0x0203);
    EXPECT_EQ(reader.ReadU32(), 0x04050607u);
    EXPECT_EQ(reader.ReadU64(), 0x08090A0B0C0D0E0Fu);
    EXPECT_EQ(reader.ReadI32(), -2);
    EXPECT_EQ(reader.ReadInt(), -3);
    EXPECT_EQ(reader.ReadF32(), 1.0f);
    EXPECT_FALSE(reader.IsFailed());
}

TEST(StreamValues, ShortValueReadsZeroAndSetsFailed)
{
    // Six bytes hold one full U32 and two spare bytes, enough to make the second U32 read short.
    const std::string input("\x01\x02\x03\x04\x05\x06", 6);
    MemoryStream stream(Bytes(input), 6, 1);
    EXPECT_EQ(stream.ReadU32(), 0x04030201u);
    EXPECT_EQ(stream.ReadU32(), 0u);  // two bytes were left
    EXPECT_TRUE(stream.IsFailed());
    // Once failed, further reads keep returning zero, the float included.
    EXPECT_EQ(stream.ReadU32(), 0u);
    EXPECT_EQ(stream.ReadF32(), 0.0f);
    EXPECT_TRUE(stream.IsFailed());
    // Moving back to byte 2 and reading a whole value leaves the stream no longer failed; bytes 03
    // 04 give 0x0403.
    ASSERT_EQ(stream.SetPosition(2, 0), 2);
    EXPECT_EQ(stream.ReadU16(), 0x0403);
    EXPECT_FALSE(stream.IsFailed());
}

// --- Strings -----------------------------------------------------------------

TEST(StreamStrings, StoredWithACountAndNoTerminator)
{
    MemoryStream writer;
    ASSERT_TRUE(writer.OpenForWrite(2));
    // A counted string is a 4-byte little-endian count followed by its characters: 4 + 2 = 6 for
    // "ab". The wide form counts units, not bytes, so two units give 4 + 4 = 8, é stored as E9 00
    // and € as AC 20.
    EXPECT_EQ(writer.WriteString("ab"), 6u);
    EXPECT_EQ(writer.WriteWString(u"\u00E9\u20AC"), 8u);
    // Zero-terminated strings carry no count; "hi" takes 3 bytes and the empty one just its
    // terminator.
    EXPECT_EQ(writer.WriteCString("hi"), 3u);
    EXPECT_EQ(writer.WriteCString(""), 1u);
    EXPECT_EQ(writer.WriteString(""), 4u);
    const ByteBuffer bytes = writer.ToByteBuffer();
    EXPECT_EQ(Hex(bytes), "020000006162"
                          "02000000E900AC20"
                          "686900"
                          "00"
                          "00000000");

    MemoryStream reader(bytes, 1);
    std::string text;
    // ReadString answers with the characters read, while ReadCString below counts the consumed
    // bytes including the terminator.
    EXPECT_EQ(reader.ReadString(text), 2u);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(reader.ReadWString(), u"\u00E9\u20AC");
    char buffer[8];
    EXPECT_EQ(reader.ReadCString(buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "hi");
    EXPECT_EQ(reader.ReadCString(buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_FALSE(reader.IsFailed());
    // At the end the count itself cannot be read.
    EXPECT_EQ(reader.ReadString(text), 0u);
    // A failed count read empties the output string instead of leaving the earlier "ab" in it.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.IsFailed());
}

TEST(StreamStrings, CountBeyondTheDataReadsWhatThereIs)
{
    // Count 3 with only two characters behind it.
    const std::string input("\x03\x00\x00\x00"
                            "ab",
                            6);
    MemoryStream stream(Bytes(input), 6, 1);
    std::string text;
    // The characters that exist are returned and counted, and the shortfall is reported through
    // IsFailed.
    EXPECT_EQ(stream.ReadString(text), 2u);
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(stream.IsFailed());
}

// A damaged count must not make the reader reserve what it announces.
TEST(StreamStrings, HugeCountReservesOnlyWhatRemains)
{
    // A count of 0xFFFFFFFF with six bytes behind it; reserving the announced size would ask for
    // gigabytes, so the capacity bound shows the reservation follows the bytes left.
    const std::string input("\xFF\xFF\xFF\xFF"
                            "abcdef",
                            10);
    MemoryStream stream(Bytes(input), 10, 1);
    std::string text;
    EXPECT_EQ(stream.ReadString(text), 6u);
    EXPECT_EQ(text, "abcdef");
    EXPECT_LT(text.capacity(), 1000u);
    EXPECT_TRUE(stream.IsFailed());

    MemoryStream wide(Bytes(input), 10, 1);
    std::u16string units;
    // The wide reader sees the same count and turns the six bytes into three units.
    EXPECT_EQ(wide.ReadWString(units), 3u);
    EXPECT_LT(units.capacity(), 1000u);
    EXPECT_TRUE(wide.IsFailed());
}

TEST(StreamStrings, ZeroTerminatedReadStopsAtAFullBuffer)
{
    // A zero after f, then one byte g with nothing after it.
    const std::string input("abcdef\0g", 8);
    MemoryStream stream(Bytes(input), 8, 1);
    char buffer[4];
    // Each ReadCString consumes the terminator too; the first read stores three characters and the
    // terminator, consuming a to d, and returns 4.
    EXPECT_EQ(stream.ReadCString(buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "abc");  // d was read and lost
    EXPECT_EQ(stream.ReadCString(buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(stream.ReadCString(buffer, sizeof buffer), 2u);  // ended by the data
    EXPECT_STREQ(buffer, "g");
    EXPECT_TRUE(stream.IsFailed());
}

TEST(StreamStrings, WritesThatStoreNothingReportNothing)
{
    const std::string input = "data";
    // A stream opened on bytes to read stores nothing, and every write form, counted,
    // zero-terminated or line, must report 0 bytes.
    MemoryStream reading(Bytes(input), 4, 1);
    EXPECT_EQ(reading.WriteCString("abc"), 0u);
    EXPECT_EQ(reading.WriteString("abc"), 0u);
    EXPECT_EQ(reading.WriteLine("abc"), 0u);
}

}  // namespace
