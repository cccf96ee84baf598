// The binary stream over bytes in memory. It reads a block that somebody else
// owns (modes 1 and 5, read alike) or writes by appending to a ByteBuffer,
// its own or one the caller gives (mode 2). The caller keeps a read block and
// a given buffer alive while the stream uses them. While a block is attached
// every open is refused; while writing, a new open replaces the mode.
#pragma once

#include "Common/io/ByteBuffer.h"
#include "Common/io/IIOStream.h"

class MemoryStream : public IIOStream {
public:
    MemoryStream() = default;
    MemoryStream(const uint8_t* data, uint32_t size, int32_t mode);
    MemoryStream(ByteBuffer& buffer, int32_t mode);
    MemoryStream(const ByteBuffer& buffer, int32_t mode);
    // Shares the read block and the write target; the own buffer is copied.
    MemoryStream(const MemoryStream& other) = default;
    MemoryStream& operator=(const MemoryStream& other) = default;
    ~MemoryStream() override = default;

    // Forgets the block and the write target; the own buffer keeps its bytes.
    void Close() override;
    bool Flush() override;
    bool IsOpen() const override;
    uint64_t Size() const override;
    uint32_t ReadBlock(void* destination, uint32_t count) override;
    // Only in mode 2; the bytes stored (0 when nothing was).
    uint32_t WriteBlock(const void* source, uint32_t count) override;
    // A position from 0 to the block's size; -1 refuses and keeps it.
    int32_t SetPosition(int64_t offset, int32_t origin) override;
    uint64_t Position() const override;

    // Mode 1 reads the buffer's bytes; mode 2 appends to the buffer.
    virtual bool Open(ByteBuffer& buffer, int32_t mode);
    // Modes 1 and 5 read the buffer's bytes.
    virtual bool OpenForRead(const ByteBuffer& buffer, int32_t mode);
    // Mode 1 reads `size` bytes at `data`; mode 2 writes into the own buffer
    // (or a target that an earlier open left attached).
    virtual bool Open(const uint8_t* data, uint32_t size, int32_t mode);
    using IIOStream::Open;
    // Mode 2 only: writing into the own buffer.
    bool OpenForWrite(int32_t mode);

    // While writing: the bytes written so far; otherwise the read block.
    const uint8_t* Data() const;
    // The unread rest of the block; null while writing.
    const uint8_t* CurrentData() const;
    // A copy of what Data points to; empty when not open.
    ByteBuffer ToByteBuffer() const;

protected:
    std::string_view BufferedBytes() const override;
    void SkipBuffered(uint32_t count) override;

private:
    bool Writing() const { return open_ && mode_ == 2; }
    const ByteBuffer& WrittenBuffer() const { return target_ != nullptr ? *target_ : ownBuffer_; }
    bool AttachForRead(const ByteBuffer& buffer);

    const uint8_t* block_ = nullptr;
    uint32_t size_ = 0;
    uint32_t pos_ = 0;
    ByteBuffer ownBuffer_;
    ByteBuffer* target_ = nullptr;
};
