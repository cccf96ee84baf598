/*
 * Tests ByteBuffer, a byte array with a size and a larger capacity that truncation keeps. Numbers
 * are stored little-endian unless a method says network order. A refused access or append leaves
 * the bytes unchanged, returns zero or false and sends one debug line to a CopyDataSink. The
 * fixture collects those lines through Lines. A table of accessors checks every positional reader
 * and writer at its last valid position and at positions past the end, including ones where
 * position plus width wraps past 2^32. Further tests cover growth, text forms, searching,
 * comparison, sub-ranges and copies.
 */
#include "Common/io/ByteBuffer.h"

#include "CopyDataSink.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testsupport::FromHex;
using testsupport::Hex;

using testsupport::CopyDataSink;

// Every byte of the storage, the spare capacity included.
std::string StorageHex(const ByteBuffer& buffer)
{
    std::string hex;
    char digits[3];
    // The loop reads up to Capacity, not Size, so spare bytes beyond the size show as well.
    for (uint32_t i = 0; i < buffer.Capacity(); ++i) {
        std::snprintf(digits, sizeof digits, "%02X", buffer.DataConst()[i]);
        hex += digits;
    }
    return hex;
}

class ByteBufferTest : public ::testing::Test {
protected:
    std::vector<std::string> Lines() const
    {
        // Collects the text of each record the sink received during this test, in order.
        std::vector<std::string> lines;
        for (const auto& record : viewer_.Received()) {
            lines.push_back(record.text);
        }
        return lines;
    }
    // The fixture is created anew for each test, so every test starts with an empty sink.
    CopyDataSink viewer_{"Tracewell V2"};
};

// --- Positional accessors -------------------------------------------------

struct Accessor {
    const char* name;
    // The number of bytes the accessor covers; the last valid position in 8 bytes is 8 minus this.
    uint32_t width;
    const char* failureFormat;  // the debug line, with the position and the size
    bool writes;
    uint64_t (*run)(ByteBuffer& buffer, uint32_t pos);  // a read's value; writers store EE bytes
    uint64_t lastValue;                                 // what a reader gives at the last valid position of 01..08
};

// Eight EE bytes, of which SetDataAt copies the first three.
const uint8_t kEE[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};

// The lastValue entries are read at position 8 - width of bytes 01..08. U16At at 6 reads 07 08 as
// 0x0807, and the network-order form gives 0x0708. U32At at 4 reads 05..08 as 0x08070605. U64At at
// 0 reads all eight bytes.
const Accessor kAccessors[] = {
    {"SetDataAt", 3, "ByteBuffer::SetDataAt Index zu hoch (%d > %d)\n", true,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t {
         b.SetDataAt(pos, kEE, 3);
         return 0;
     },
     0},
    {"SetByteAt", 1, "ByteBuffer::SetByteAt Index zu hoch (%d > %d)\n", true,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t {
         b.SetByteAt(pos, 0xEE);
         return 0;
     },
     0},
    {"SetU16At", 2, "ByteBuffer::SetU16At Index zu hoch (%d > %d)\n", true,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t {
         b.SetU16At(pos, 0xEEEE);
         return 0;
     },
     0},
    {"SetU16NetworkOrderAt", 2, "ByteBuffer::SetU16At Index zu hoch (%d > %d)\n", true,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t {
         b.SetU16NetworkOrderAt(pos, 0xEEEE);
         return 0;
     },
     0},
    {"SetU32At", 4, "ByteBuffer::SetU32At Index zu hoch (%d > %d)\n", true,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t {
         b.SetU32At(pos, 0xEEEEEEEE);
         return 0;
     },
     0},
    {"ByteAt", 1, "ByteBuffer::ByteAt Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.ByteAt(pos); }, 0x08},
    {"U16At", 2, "ByteBuffer::U16At Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.U16At(pos); }, 0x0807},
    {"U16NetworkOrderAt", 2, "ByteBuffer::U16NetworkOrderAt Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.U16NetworkOrderAt(pos); }, 0x0708},
    {"U32At", 4, "ByteBuffer::U32At Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.U32At(pos); }, 0x08070605},
    {"U32NetworkOrderAt", 4, "ByteBuffer::U32At Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.U32NetworkOrderAt(pos); }, 0x05060708},
    {"U64At", 8, "ByteBuffer::U64At Index zu hoch (%d > %d)\n", false,
     [](ByteBuffer& b, uint32_t pos) -> uint64_t { return b.U64At(pos); }, 0x0807060504030201},
};

class PositionalAccess : public ByteBufferTest, public ::testing::WithParamInterface<Accessor> {};

TEST_P(PositionalAccess, LastValidPositionWorks)
{
    const Accessor& a = GetParam();
    ByteBuffer buffer = FromHex("0102030405060708");
    // For example, U32At at 4 covers bytes 4 to 7, the last four.
    const uint64_t value = a.run(buffer, 8 - a.width);
    EXPECT_TRUE(Lines().empty());
    if (a.writes) {
        // A writer leaves the first 2*(8-width) hex digits alone and turns the last width bytes
        // into EE.
        EXPECT_EQ(Hex(buffer),
                  Hex(FromHex("0102030405060708")).substr(0, 2 * (8 - a.width)) + std::string(2 * a.width, 'E'));
    } else {
        EXPECT_EQ(value, a.lastValue);
    }
}

// One past the last valid position, and positions whose sum with the width
// wraps around 2^32 to a small number.
TEST_P(PositionalAccess, PositionsBeyondTheEndAreRefused)
{
    const Accessor& a = GetParam();
    // Picks a position where position plus width equals 2^32 + 1 and wraps to 1. For width 4 that
    // is 0xFFFFFFFD. With width 1 the formula would not fit in 32 bits, so 0xFFFFFFFF is used,
    // whose sum wraps to 0.
    const uint32_t wrapping = a.width > 1 ? static_cast<uint32_t>(0x100000000 - (a.width - 1)) : 0xFFFFFFFF;
    const uint32_t positions[] = {8 - a.width + 1, 8, 0xFFFFFFFF, wrapping, 0x80000000};
    for (uint32_t pos : positions) {
        // Lines are cleared for each position so every refusal must produce exactly one line.
        viewer_.Clear();
        ByteBuffer buffer = FromHex("0102030405060708");
        EXPECT_EQ(a.run(buffer, pos), 0u) << pos;
        EXPECT_EQ(Hex(buffer), "0102030405060708") << pos;
        char expected[128];
        // The position goes through %d as an int, so 0xFFFFFFFF prints as -1 and 0x80000000 as a
        // negative number.
        std::snprintf(expected, sizeof expected, a.failureFormat, static_cast<int>(pos), 8);
        EXPECT_EQ(Lines(), std::vector<std::string>{expected}) << pos;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PositionalAccess, ::testing::ValuesIn(kAccessors),
                         [](const ::testing::TestParamInfo<Accessor>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ByteBufferTest, EmptyBufferHasNoStorage)
{
    ByteBuffer buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    // Reading from an empty buffer returns null or 0 and logs the refusal with both numbers 0.
    EXPECT_EQ(buffer.DataAt(0), nullptr);
    EXPECT_EQ(buffer.ByteAt(0), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ByteBuffer::ByteAt Index zu hoch (0 > 0)\n"});
    EXPECT_EQ(ByteBuffer(0u).Data(), nullptr);
    // A null source with a nonzero length gives an empty buffer, while a size alone gives that
    // many zero bytes.
    EXPECT_EQ(ByteBuffer(nullptr, 5).Size(), 0u);
    EXPECT_EQ(Hex(ByteBuffer(3u)), "000000");
}

// --- Size and capacity ------------------------------------------------------

TEST_F(ByteBufferTest, TruncationsKeepStorageAndRefuseTooMuch)
{
    ByteBuffer three = FromHex("010203");
    // Truncate cuts bytes from the end, TruncateFront from the start, and TruncateAt keeps the
    // given count. Asking for more than the size is refused with one line each and no change.
    EXPECT_FALSE(three.Truncate(4));
    EXPECT_FALSE(three.TruncateFront(4));
    EXPECT_FALSE(three.TruncateAt(5));
    EXPECT_EQ(Hex(three), "010203");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ByteBuffer::Truncate Trying to trunc 4 bytes of 3\n",
                                                 "ByteBuffer::TruncateFront Trying to trunc 4 bytes of 3\n",
                                                 "ByteBuffer::TruncateAt Trying to trunc 3 to 5 bytes\n"}));

    ByteBuffer front = FromHex("01020304");
    EXPECT_TRUE(front.TruncateFront(1));
    EXPECT_EQ(Hex(front), "020304");
    EXPECT_TRUE(front.TruncateFront(3));
    EXPECT_EQ(front.Size(), 0u);
    // Cutting every byte still keeps the four bytes of storage.
    EXPECT_EQ(front.Capacity(), 4u);

    ByteBuffer at = FromHex("01020304");
    EXPECT_TRUE(at.TruncateAt(1));
    EXPECT_EQ(Hex(at), "01");
}

TEST_F(ByteBufferTest, GrowingWithinTheCapacityExposesTruncatedBytes)
{
    ByteBuffer buffer = FromHex("01020304");
    ASSERT_TRUE(buffer.Truncate(2));
    buffer.Reserve(4);  // already there: nothing changes
    // Resize within the capacity does not clear, so the truncated 03 04 come back.
    buffer.Resize(4);
    EXPECT_EQ(Hex(buffer), "01020304");
}

TEST_F(ByteBufferTest, ReserveAndGrowZeroTheNewBytes)
{
    ByteBuffer buffer = FromHex("AABBCCDDEEFF");
    ASSERT_TRUE(buffer.Truncate(4));  // size 2, capacity 6, leftovers CC..FF
    // Grow adds to the capacity, 6 + 4 = 10. With true the size also becomes the new capacity.
    // Every byte from the old size on is zeroed, including the leftovers CC..FF.
    buffer.Grow(4, true);
    EXPECT_EQ(buffer.Size(), 10u);
    EXPECT_EQ(buffer.Capacity(), 10u);
    EXPECT_EQ(Hex(buffer), "AABB0000000000000000");

    ByteBuffer reserved = FromHex("AABB");
    reserved.Reserve(5);
    EXPECT_EQ(reserved.Size(), 2u);
    // Reserve zeroes the three new storage bytes without changing the size.
    EXPECT_EQ(StorageHex(reserved), "AABB000000");
    // Grow with false adds one zero byte of capacity (5 + 1 = 6) but keeps the size at 2.
    reserved.Grow(1, false);
    EXPECT_EQ(reserved.Size(), 2u);
    EXPECT_EQ(StorageHex(reserved), "AABB00000000");
    reserved.Resize(1);
    EXPECT_EQ(Hex(reserved), "AA");
}

TEST_F(ByteBufferTest, AppendsAreExactFit)
{
    ByteBuffer buffer;
    buffer.AppendU8(1);
    // Appends grow the capacity only to the exact fit: 1 byte, then 3. After Reserve(10) the four
    // more bytes fit, so the capacity stays 10 with 7 bytes in use.
    EXPECT_EQ(buffer.Capacity(), 1u);
    buffer.AppendU16(0x0302);
    EXPECT_EQ(buffer.Capacity(), 3u);
    buffer.Reserve(10);
    buffer.AppendU32(0x07060504);
    EXPECT_EQ(buffer.Capacity(), 10u);
    EXPECT_EQ(Hex(buffer), "01020304050607");
}

// --- Appended forms ----------------------------------------------------------

struct AppendCase {
    const char* name;
    void (*append)(ByteBuffer& buffer);
    const char* hex;
};

class AppendForms : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendForms, StoreTheirBytes)
{
    // The FF already present shows that each form appends after existing bytes.
    ByteBuffer buffer = FromHex("FF");
    GetParam().append(buffer);
    EXPECT_EQ(Hex(buffer), std::string("FF") + GetParam().hex);
}

// Length-prefixed strings start with a 32-bit little-endian count. For the wide string that count
// is 3 characters of two bytes each, while AppendStringBytes writes no count. The digit string
// appends 00 and 09 for '0' and '9', and the table expects 00 for 'x'. Appending a buffer to
// itself leaves FF alone. Null data with length 4 returns true and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AppendForms,
    ::testing::Values(AppendCase{"u16", [](ByteBuffer& b) { b.AppendU16(0x0102); }, "0201"},
                      AppendCase{"u32", [](ByteBuffer& b) { b.AppendU32(0x01020304); }, "04030201"},
                      AppendCase{"i32", [](ByteBuffer& b) { b.AppendI32(-2); }, "FEFFFFFF"},
                      AppendCase{"f32", [](ByteBuffer& b) { b.AppendF32(1.0f); }, "0000803F"},
                      AppendCase{"u64", [](ByteBuffer& b) { b.AppendU64(0x0102030405060708); }, "0807060504030201"},
                      AppendCase{"u16Network", [](ByteBuffer& b) { b.AppendU16NetworkOrder(0x0102); }, "0102"},
                      AppendCase{"u32Network", [](ByteBuffer& b) { b.AppendU32NetworkOrder(0x01020304); }, "01020304"},
                      AppendCase{"i32Network", [](ByteBuffer& b) { b.AppendI32NetworkOrder(-2); }, "FFFFFFFE"},
                      AppendCase{"emptyString", [](ByteBuffer& b) { b.AppendString(""); }, "00000000"},
                      AppendCase{"string", [](ByteBuffer& b) { b.AppendString("ab"); }, "020000006162"},
                      AppendCase{"wideString", [](ByteBuffer& b) { b.AppendWString(u"a\u00E9\u20AC"); },
                                 "030000006100E900AC20"},
                      AppendCase{"stringBytes", [](ByteBuffer& b) { EXPECT_TRUE(b.AppendStringBytes("ab")); }, "6162"},
                      AppendCase{"digits", [](ByteBuffer& b) { EXPECT_TRUE(b.FromDigitString("09x")); }, "000900"},
                      AppendCase{"self", [](ByteBuffer& b) { b += b; }, "FF"},
                      AppendCase{"nullData", [](ByteBuffer& b) { EXPECT_TRUE(b.AppendData(nullptr, 4)); }, ""}),
    [](const ::testing::TestParamInfo<AppendCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A length-prefixed text whose bytes would pass the 32-bit size is refused
// whole, so no count is stored that the bytes cannot follow.
TEST_F(ByteBufferTest, AppendsThatWouldPassFourGigabytesAreRefused)
{
    const char text[] = "abc";
    // With the 1 byte present, a 4-byte count and 0xFFFFFFFD bytes would make 0x100000002 in
    // total, which no 32-bit size holds. The string bytes with 0xFFFFFFFF would reach 0x100000000,
    // as would 0x80000000 wide characters at two bytes each.
    const std::string_view huge(text, 0xFFFFFFFDull);  // never read: refused before
    ByteBuffer buffer = FromHex("01");
    buffer.AppendString(huge);
    EXPECT_FALSE(buffer.AppendStringBytes(std::string_view(text, 0xFFFFFFFFull)));
    buffer.AppendWString(std::u16string_view(u"ab", 0x80000000ull));
    EXPECT_EQ(Hex(buffer), "01");
    // Each of the three refusals logs one line.
    EXPECT_EQ(Lines().size(), 3u);
}

// --- Text forms, searching, comparing, sub-ranges ------------------------------

TEST_F(ByteBufferTest, HexDecodingStopsAtTheFirstBadDigit)
{
    ByteBuffer good;
    EXPECT_TRUE(good.FromHexString("0a1B"));
    EXPECT_EQ(Hex(good), "0A1B");
    ByteBuffer odd;
    // An odd count of digits is refused before any byte is stored. A bad digit keeps the bytes
    // decoded before the bad pair, here 0A.
    EXPECT_FALSE(odd.FromHexString("abc"));
    EXPECT_TRUE(odd.Empty());
    ByteBuffer bad;
    EXPECT_FALSE(bad.FromHexString("0a1g"));
    EXPECT_EQ(Hex(bad), "0A");
}

TEST_F(ByteBufferTest, HexTextRangesAreCutAtTheEnd)
{
    const ByteBuffer five = FromHex("0102030405");
    // ToHexString takes a start and a count. The count is cut at the end, so from 2 only three
    // bytes remain, and a start at the size gives an empty text.
    EXPECT_EQ(five.ToHexString(2, 0xFFFFFFFF), "030405");
    EXPECT_EQ(five.ToHexString(1, 2), "0203");
    EXPECT_EQ(five.ToHexString(3, 100), "0405");
    EXPECT_EQ(five.ToHexString(5, 1), "");
    // Each half-byte becomes '0' plus its value, so F gives '?' and A gives ':'.
    EXPECT_EQ(FromHex("1FA0").ToDigitString(), "1?:0");
    // ToString keeps embedded zero bytes, so the result is three characters long.
    EXPECT_EQ(FromHex("610062").ToString(), std::string("a\0b", 3));
}

TEST_F(ByteBufferTest, Finding)
{
    const ByteBuffer buffer = FromHex("0102030203");
    // FindByte returns the index of the first match at or after the start, or -1. An empty needle
    // is found at 0, and a needle longer than the buffer is not found.
    EXPECT_EQ(buffer.FindByte(0x03, 0), 2);
    EXPECT_EQ(buffer.FindByte(0x03, 3), 4);
    EXPECT_EQ(buffer.FindByte(0x03, 5), -1);
    EXPECT_EQ(buffer.FindByte(0x09, 0), -1);
    EXPECT_EQ(ByteBuffer().FindByte(0, 0), -1);
    EXPECT_EQ(buffer.Find(FromHex("0203")), 1);
    EXPECT_EQ(buffer.Find(FromHex("0303")), -1);
    EXPECT_EQ(buffer.Find(ByteBuffer()), 0);
    EXPECT_EQ(buffer.Find(FromHex("010203020301")), -1);
    EXPECT_EQ(buffer.Find(buffer), 0);
}

TEST_F(ByteBufferTest, ComparingOrdersByLengthFirst)
{
    // Compare looks at lengths first, so the 2-byte FFFF sorts before the 3-byte 000000; equal
    // lengths are then compared byte by byte.
    EXPECT_LT(FromHex("FFFF").Compare(FromHex("000000")), 0);
    EXPECT_GT(FromHex("000000").Compare(FromHex("FFFF")), 0);
    EXPECT_LT(FromHex("0102").Compare(FromHex("0103")), 0);
    EXPECT_GT(FromHex("0104").Compare(FromHex("0103")), 0);
    EXPECT_TRUE(FromHex("0102") == FromHex("0102"));
    // Two empty buffers compare as -1, and the test expects != to hold between them.
    EXPECT_EQ(ByteBuffer().Compare(ByteBuffer()), -1);
    EXPECT_TRUE(ByteBuffer() != ByteBuffer());
    EXPECT_EQ(FromHex("01").Compare(ByteBuffer()), 1);
}

TEST_F(ByteBufferTest, SubRangesMustLieInside)
{
    const ByteBuffer six = FromHex("010203040506");
    // Mid(start, count) is empty when start plus count passes the size (3 + 4 > 6). A count of
    // 0xFFFFFFFF also gives empty rather than being cut, unlike ToHexString.
    EXPECT_TRUE(six.Mid(3, 4).Empty());
    EXPECT_EQ(Hex(six.Mid(2, 2)), "0304");
    EXPECT_EQ(Hex(six.Mid(4)), "0506");
    EXPECT_TRUE(six.Mid(6).Empty());
    EXPECT_TRUE(six.Mid(2, 0xFFFFFFFF).Empty());
    EXPECT_EQ(Hex(FromHex("01") + FromHex("02")), "0102");
}

TEST_F(ByteBufferTest, CopiesAreDeepAndExact)
{
    ByteBuffer source = FromHex("010203");
    source.Reserve(10);
    ByteBuffer copy(source);
    // A copy allocates only the size, 3, not the source's reserved 10.
    EXPECT_EQ(copy.Capacity(), 3u);
    copy.SetByteAt(0, 9);
    EXPECT_EQ(Hex(source), "010203");
    // Self-assignment leaves the bytes intact.
    copy = copy;
    EXPECT_EQ(Hex(copy), "090203");
    copy = source;
    EXPECT_EQ(Hex(copy), "010203");
    // Set from the buffer's own bytes.
    copy.Set(copy.DataConst() + 1, 2);
    EXPECT_EQ(Hex(copy), "0203");
    copy.Clear();
    // Clear releases the storage, so both the pointer and the capacity drop to zero.
    EXPECT_EQ(copy.Data(), nullptr);
    EXPECT_EQ(copy.Capacity(), 0u);
}

}  // namespace
