/*
 * Serialises Chunk objects into MemoryStream buffers and reads them back, pinning the stored form:
 * a two-byte little-endian id, a four-byte little-endian data length, then the data bytes. Read
 * takes chunks one after another from the stream's current position, so a chunk's data can itself
 * hold further chunks, which OpenAsStream exposes for reading. Damaged input must make Read fail
 * and leave the chunk with no data and no reserved memory. Writing to a stream opened over
 * existing bytes must report failure.
 */
#include "Common/io/Chunk.h"
#include "Common/io/MemoryStream.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::FromHex;
using testsupport::Hex;

Chunk MakeChunk(uint16_t id, const char* hex)
{
    Chunk chunk(id);
    chunk.Data() = FromHex(hex);
    return chunk;
}

TEST(Chunk, StoredFormIsIdLengthAndData)
{
    const Chunk chunk = MakeChunk(0xF100, "010203");
    MemoryStream stream;
    ASSERT_TRUE(stream.OpenForWrite(2));
    EXPECT_TRUE(chunk.Write(stream));
    // Id 0xF100 gives 00 F1, length 3 gives 03 00 00 00, then come the three data bytes: nine
    // bytes in all.
    EXPECT_EQ(Hex(stream.ToByteBuffer()), "00F103000000010203");
    EXPECT_EQ(Hex(chunk.ToByteBuffer()), "00F103000000010203");
    ByteBuffer longer = FromHex("FFFFFFFFFFFFFFFFFFFFFFFF");
    // The twelve-byte buffer ends up exactly nine bytes long, so none of its old contents is left
    // at the end.
    EXPECT_TRUE(chunk.ToByteBuffer(longer));
    EXPECT_EQ(Hex(longer), "00F103000000010203");

    const Chunk empty(7);
    MemoryStream emptyStream;
    ASSERT_TRUE(emptyStream.OpenForWrite(2));
    EXPECT_TRUE(empty.Write(emptyStream));
    // An empty chunk still writes its full six-byte header, with a length of zero.
    EXPECT_EQ(Hex(emptyStream.ToByteBuffer()), "070000000000");
}

TEST(Chunk, ReadsBackChunksInSequence)
{
    // Two stored chunks of nine and six bytes, followed by one spare byte that must stay unread.
    const ByteBuffer bytes = FromHex("00F103000000010203"
                                     "0200"
                                     "00000000"
                                     "FF");
    MemoryStream stream(bytes, 1);
    Chunk first;
    ASSERT_TRUE(first.Read(stream));
    EXPECT_EQ(first.Id(), 0xF100);
    EXPECT_EQ(Hex(first.Data()), "010203");
    Chunk second(9);
    ASSERT_TRUE(second.Read(stream));
    EXPECT_EQ(second.Id(), 2);
    EXPECT_TRUE(second.Data().Empty());
    // 9 + 6 bytes are consumed, and the trailing FF is left for the next reader.
    EXPECT_EQ(stream.Position(), 15u);
}

struct DamagedCase {
    const char* name;
    const char* hex;
};

class DamagedChunk : public ::testing::TestWithParam<DamagedCase> {};

// A truncated or damaged file must not pass for a good one, and a huge
// announced length must not be reserved.
TEST_P(DamagedChunk, ReadFailsAndKeepsNoData)
{
    const ByteBuffer bytes = FromHex(GetParam().hex);
    MemoryStream stream(bytes, 1);
    Chunk chunk = MakeChunk(5, "AABB");
    EXPECT_FALSE(chunk.Read(stream));
    EXPECT_TRUE(chunk.Data().Empty());
    // The AABB data given beforehand is released, not only cleared.
    EXPECT_EQ(chunk.Data().Capacity(), 0u);
}

// shortData announces ten bytes but holds four, oneByteShort announces four but holds three, and
// hugeLength announces 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Table, DamagedChunk,
                         ::testing::Values(DamagedCase{"nothing", ""}, DamagedCase{"shortHeader", "00F10300"},
                                           DamagedCase{"shortData", "00F10A00000001020304"},
                                           DamagedCase{"oneByteShort", "00F104000000010203"},
                                           DamagedCase{"hugeLength", "00F1FFFFFFFF01020304"}),
                         [](const ::testing::TestParamInfo<DamagedCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(Chunk, WriteReportsAStreamThatTookNothing)
{
    const ByteBuffer bytes = FromHex("00");
    MemoryStream reading(bytes, 1);
    // The stream was opened over existing bytes, so even a bare header write is refused, with data
    // or without.
    EXPECT_FALSE(MakeChunk(1, "01").Write(reading));
    EXPECT_FALSE(Chunk(1).Write(reading));
}

TEST(Chunk, NestedChunksReadThroughTheChunksStream)
{
    Chunk outer;
    outer.AppendChunk(MakeChunk(2, "AA"));
    EXPECT_EQ(Hex(outer.Data()), "020001000000AA");
    // Appending the chunk to itself adds its stored form as it stood before the call: default id
    // 0, length 7 and the seven data bytes, for 20 bytes in all.
    outer.AppendChunk(outer);
    EXPECT_EQ(Hex(outer.Data()), "020001000000AA"
                                 "000007000000"
                                 "020001000000AA");

    // The stream reads the outer chunk's own data, so nested chunks come out in the order they
    // were appended.
    MemoryStream stream = outer.OpenAsStream();
    EXPECT_EQ(stream.Data(), outer.Data().DataConst());  // the chunk's own bytes
    Chunk inner;
    ASSERT_TRUE(inner.Read(stream));
    EXPECT_EQ(inner.Id(), 2);
    EXPECT_EQ(Hex(inner.Data()), "AA");
    ASSERT_TRUE(inner.Read(stream));
    // The second nested chunk is the appended copy of the outer chunk, whose seven bytes are the
    // first child's stored form.
    EXPECT_EQ(inner.Id(), 0);
    EXPECT_EQ(inner.Data().Size(), 7u);
}

}  // namespace
