/*
 * Exercises MemoryStream. It reads from a caller's memory block or ByteBuffer, in mode 1, or in
 * mode 5 for a ByteBuffer opened through OpenForRead. In mode 2 it appends to a ByteBuffer. The
 * tests pin down the failure flag, which a short read sets and a full read clears. They check
 * SetPosition's result of the new position or -1, with the position left unchanged on -1. They
 * check which open calls are refused and leave the stream reusable, and that a written stream has
 * no read side.
 */
#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using testsupport::Hex;

const uint8_t kTen[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(MemoryStream, ShortReadDeliversTheRestAndSetsFailed)
{
    // Only the first 6 of the 10 bytes belong to the stream, so position 4 leaves 2 to read.
    MemoryStream stream(kTen, 6, 1);
    ASSERT_EQ(stream.SetPosition(4, 0), 4);
    uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(stream.ReadBlock(out, 4), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    // A short read copies what is left and leaves the rest of the caller's buffer untouched.
    EXPECT_EQ(out[2], 0xEE);
    EXPECT_EQ(stream.Position(), 6u);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(stream.ReadBlock(out, 1), 0u);
    EXPECT_TRUE(stream.IsFailed());
    // Origin 1 counts from the current position 6, so -3 lands on 3.
    ASSERT_EQ(stream.SetPosition(-3, 1), 3);
    EXPECT_EQ(stream.ReadBlock(out, 3), 3u);
    EXPECT_FALSE(stream.IsFailed());
    EXPECT_EQ(stream.ReadBlock(out, 0), 0u);  // nothing asked, nothing missing
    EXPECT_FALSE(stream.IsFailed());
}

// Describes one SetPosition call. Origin 0 counts from the start, 1 from the current position and
// 2 backwards from the end. result is the expected return and positionAfter the position
// afterwards.
struct SeekCase {
    const char* name;
    int64_t offset;
    int32_t origin;
    int32_t result;
    uint32_t positionAfter;
};

class MemorySeeking : public ::testing::TestWithParam<SeekCase> {};

// On a 10-byte block read up to position 3.
TEST_P(MemorySeeking, StaysInsideTheBlock)
{
    MemoryStream stream(kTen, 10, 1);
    ASSERT_EQ(stream.SetPosition(3, 0), 3);
    EXPECT_EQ(stream.SetPosition(GetParam().offset, GetParam().origin), GetParam().result);
    EXPECT_EQ(stream.Position(), GetParam().positionAfter);
}

// From the end a positive offset moves back, so 2 gives 10 - 2 = 8 and 10 gives 0. The end itself
// (10) is a valid position, but 11 is not. The INT64_MAX and INT64_MIN rows must be refused like
// any other out-of-range move. An origin outside 0 to 2 counts from the start.
INSTANTIATE_TEST_SUITE_P(
    Table, MemorySeeking,
    ::testing::Values(SeekCase{"fromEnd", 2, 2, 8, 8}, SeekCase{"fromEndToStart", 10, 2, 0, 0},
                      SeekCase{"fromEndPastStart", 11, 2, -1, 3}, SeekCase{"fromEndPastEnd", -1, 2, -1, 3},
                      SeekCase{"fromStartToEnd", 10, 0, 10, 10}, SeekCase{"fromStartPastEnd", 11, 0, -1, 3},
                      SeekCase{"fromStartNegative", -1, 0, -1, 3}, SeekCase{"forward", 2, 1, 5, 5},
                      SeekCase{"backPastStart", -4, 1, -1, 3}, SeekCase{"hugeForward", INT64_MAX, 1, -1, 3},
                      SeekCase{"hugeBackFromEnd", INT64_MIN, 2, -1, 3}, SeekCase{"otherOriginIsFromStart", 4, 7, 4, 4}),
    [](const ::testing::TestParamInfo<SeekCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MemoryStream, ReadOnlyBufferInModeFiveReadsLikeModeOne)
{
    const ByteBuffer bytes(kTen, 10);
    for (int32_t mode : {1, 5}) {
        MemoryStream stream;
        ASSERT_TRUE(stream.OpenForRead(bytes, mode));
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_EQ(stream.Size(), 10u);
        // Bytes 0 and 1 read as 0x0100, so ReadU16 takes the low byte first.
        EXPECT_EQ(stream.ReadU16(), 0x0100);
        // The stream reads in place: CurrentData points into the ByteBuffer's own bytes, two past
        // the start.
        EXPECT_EQ(stream.CurrentData(), bytes.DataConst() + 2);
        EXPECT_EQ(Hex(stream.ToByteBuffer()), Hex(bytes));
    }
    MemoryStream writing;
    // OpenForRead takes only read modes, so mode 2 is refused.
    EXPECT_FALSE(writing.OpenForRead(bytes, 2));
    EXPECT_FALSE(writing.IsOpen());
}

struct FailedOpenCase {
    const char* name;
    bool (*open)(MemoryStream& stream);
};

class FailedOpen : public ::testing::TestWithParam<FailedOpenCase> {};

// Each case must fail and leave Size at 0 and reads failing. The same object must still accept a
// later Open.
TEST_P(FailedOpen, LeavesTheStreamClosed)
{
    MemoryStream stream;
    EXPECT_FALSE(GetParam().open(stream));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Size(), 0u);
    uint8_t byte = 0;
    EXPECT_EQ(stream.ReadBlock(&byte, 1), 0u);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_TRUE(stream.Open(kTen, 10, 1));  // and may be opened again
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedOpen,
    ::testing::Values(FailedOpenCase{"nullPointer", [](MemoryStream& s) { return s.Open(nullptr, 10, 1); }},
                      FailedOpenCase{"pointerInModeFive", [](MemoryStream& s) { return s.Open(kTen, 10, 5); }},
                      FailedOpenCase{"pointerInModeThree", [](MemoryStream& s) { return s.Open(kTen, 10, 3); }},
                      FailedOpenCase{"emptyBuffer",
                                     [](MemoryStream& s) {
                                         // An empty buffer is refused in read mode 1.
                                         ByteBuffer empty;
                                         return s.Open(empty, 1);
                                     }},
                      FailedOpenCase{"bufferInModeFive",
                                     [](MemoryStream& s) {
                                         // Open(ByteBuffer, 5) is refused even though
                                         // OpenForRead(ByteBuffer, 5) succeeds above.
                                         ByteBuffer b(kTen, 2);
                                         return s.Open(b, 5);
                                     }},
                      FailedOpenCase{"writeInModeOne", [](MemoryStream& s) { return s.OpenForWrite(1); }},
                      FailedOpenCase{"fileName", [](MemoryStream& s) { return s.Open("file.bin", 1); }}),
    [](const ::testing::TestParamInfo<FailedOpenCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MemoryStream, SecondOpenWhileReadingKeepsTheFirstBlock)
{
    const uint8_t other[2] = {0xAA, 0xBB};
    MemoryStream stream(kTen, 10, 1);
    // An open stream refuses a second Open or OpenForWrite and keeps reading its first block from
    // the start.
    EXPECT_FALSE(stream.Open(other, 2, 1));
    EXPECT_FALSE(stream.OpenForWrite(2));
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.Data(), kTen);
    EXPECT_EQ(stream.ReadU8(), 0);
}

TEST(MemoryStream, WritingToAReadingStreamStoresAndReportsNothing)
{
    MemoryStream stream(kTen, 10, 1);
    EXPECT_EQ(stream.WriteBlock("abc", 3), 0u);
    EXPECT_EQ(stream.Size(), 10u);
    EXPECT_EQ(stream.Position(), 0u);
}

TEST(MemoryStream, WritingAppendsToTheGivenBuffer)
{
    // The target keeps its 5 bytes, and writes go after them.
    ByteBuffer target(kTen, 5);
    MemoryStream stream(target, 2);
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.Size(), 0u);  // until the first write
    EXPECT_EQ(stream.WriteBlock("\xAA\xBB", 2), 2u);
    // After one 2-byte write, Size and Position both become 7, the target's whole length.
    EXPECT_EQ(stream.Size(), 7u);
    EXPECT_EQ(stream.Position(), 7u);
    EXPECT_EQ(Hex(target), "0001020304AABB");
    EXPECT_EQ(stream.Data(), target.DataConst());
    // In write mode there is no current read pointer, so CurrentData is null.
    EXPECT_EQ(stream.CurrentData(), nullptr);
    EXPECT_EQ(Hex(stream.ToByteBuffer()), "0001020304AABB");
    EXPECT_EQ(stream.SetPosition(0, 0), -1);  // a written stream has no read position
    uint8_t byte = 0;
    EXPECT_EQ(stream.ReadBlock(&byte, 1), 0u);
    EXPECT_TRUE(stream.IsFailed());
}

TEST(MemoryStream, CloseForgetsTheWriteTarget)
{
    ByteBuffer target;
    MemoryStream stream(target, 2);
    stream.WriteU8(1);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.WriteU8(2), 0u);
    // Without a target, OpenForWrite writes into the stream's own buffer, which ToByteBuffer
    // returns. The earlier target keeps its single byte 01.
    ASSERT_TRUE(stream.OpenForWrite(2));
    stream.WriteU8(3);
    EXPECT_EQ(Hex(target), "01");
    EXPECT_EQ(Hex(stream.ToByteBuffer()), "03");
    // A new write into the own buffer starts it afresh.
    stream.Close();
    // A null pointer with mode 2 also opens for writing.
    ASSERT_TRUE(stream.Open(nullptr, 0, 2));
    EXPECT_TRUE(stream.ToByteBuffer().Empty());
}

TEST(MemoryStream, CopyReadsOnFromTheSamePosition)
{
    MemoryStream stream(kTen, 10, 1);
    stream.ReadU16();
    // The copy starts at the original's position 2 and reads on independently, so both then read
    // byte 2.
    MemoryStream copy(stream);
    EXPECT_EQ(copy.ReadU8(), 2);
    EXPECT_EQ(stream.ReadU8(), 2);
    EXPECT_TRUE(MemoryStream().ToByteBuffer().Empty());
    // A default stream's position is 0xFFFFFFFF, not 0.
    EXPECT_EQ(MemoryStream().Position(), 0xFFFFFFFFu);
}

}  // namespace
