/*
 * Moves a chunk between a stream or byte buffer and memory as a 6-byte header (id u16, length u32)
 * followed by the data. Read validates the announced length against the bytes left in the stream
 * before allocating anything. Write and ToByteBuffer produce the same layout. AppendChunk writes
 * that layout into another chunk's data to nest chunks.
 */
#include "Common/io/Chunk.h"

namespace {

// This is the 2-byte id plus the 4-byte length.
constexpr uint32_t kHeaderSize = 6;

}  // namespace

bool Chunk::Read(IIOStream& stream)
{
    // The data is cleared first, so every failure path leaves it empty.
    data_.Clear();
    id_ = stream.ReadU16();
    const uint32_t length = stream.ReadU32();
    // One test after both header reads covers a stream that ends inside the header.
    if (stream.IsFailed()) {
        return false;
    }
    // The length is damaged input until the bytes are there to back it.
    if (length > stream.BytesLeft()) {
        return false;
    }
    // Allocation happens only after the length is backed by the stream, so a damaged length cannot
    // force a huge allocation.
    data_.Resize(length);
    // A partial read is thrown away rather than kept as short data.
    if (length > 0 && stream.ReadBlock(data_.Data(), length) != length) {
        data_.Clear();
        return false;
    }
    return true;
}

bool Chunk::Write(IIOStream& stream) const
{
    const uint32_t length = data_.Size();
    uint64_t written = stream.WriteU16(id_);
    written += stream.WriteU32(length);
    if (length > 0) {
        written += stream.WriteBlock(data_.DataConst(), length);
    }
    // Each write returns the bytes taken. The sum is compared in 64 bits so 6 + length cannot
    // wrap.
    return written == uint64_t{kHeaderSize} + length;
}

bool Chunk::ToByteBuffer(ByteBuffer& buffer) const
{
    const uint32_t length = data_.Size();
    if (length > UINT32_MAX - kHeaderSize) {
        return false;
    }
    // Resizing to the exact length and then writing every byte replaces whatever `buffer` held.
    buffer.Resize(length + kHeaderSize);
    buffer.SetU16At(0, id_);
    buffer.SetU32At(2, length);
    buffer.SetDataAt(kHeaderSize, data_.DataConst(), length);
    return true;
}

ByteBuffer Chunk::ToByteBuffer() const
{
    ByteBuffer buffer;
    ToByteBuffer(buffer);
    return buffer;
}

MemoryStream Chunk::OpenAsStream() const { return MemoryStream(data_.DataConst(), data_.Size(), 1); }

void Chunk::AppendChunk(const Chunk& other)
{
    // Read before appending: `other` may be this chunk.
    const uint16_t id = other.id_;
    const uint32_t length = other.data_.Size();
    // The id and length are written in the same layout ToByteBuffer uses, so the nested form
    // matches the stored one.
    data_.AppendU16(id);
    data_.AppendU32(length);
    data_.AppendData(other.data_.DataConst(), length);
}
