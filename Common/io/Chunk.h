// A tagged block of bytes: a 16-bit id and its data, stored as the id (u16),
// the data's length (u32) and the data, little-endian, with nothing else
// around it. The configuration file is one chunk; chunks nest by appending
// one's stored form to another's data.
#pragma once

#include "Common/io/ByteBuffer.h"
#include "Common/io/IIOStream.h"
#include "Common/io/MemoryStream.h"

#include <cstdint>

class Chunk {
public:
    Chunk() = default;
    explicit Chunk(uint16_t id) : id_(id) {}

    uint16_t Id() const { return id_; }
    ByteBuffer& Data() { return data_; }
    const ByteBuffer& Data() const { return data_; }

    // False when the stream ends inside the header, or holds fewer bytes
    // than the header announces (then nothing is reserved for them); the
    // data is empty after a failed read.
    bool Read(IIOStream& stream);
    // False when the stream took fewer bytes than the stored form.
    bool Write(IIOStream& stream) const;
    // The stored form, replacing what `buffer` held.
    bool ToByteBuffer(ByteBuffer& buffer) const;
    ByteBuffer ToByteBuffer() const;
    // A reading stream over the data itself, not a copy: the chunk must stay
    // alive and unchanged while the stream is used.
    MemoryStream OpenAsStream() const;
    // Appends `other`'s stored form to this chunk's data.
    void AppendChunk(const Chunk& other);

private:
    ByteBuffer data_;
    uint16_t id_ = 0;
};
