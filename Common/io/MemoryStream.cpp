/*
 * Keeps one stream in one of two shapes. Reading walks pos_ over a borrowed block_ of size_ bytes.
 * Writing appends each block to ownBuffer_ or to target_ and keeps size_ equal to that buffer's
 * size. The Open overloads pick the shape from the mode and refuse while a block is attached, so
 * Close must come first. Writing() (open and mode 2) decides what Position, Data, CurrentData and
 * ToByteBuffer report, while BufferedBytes and SkipBuffered let the base class read the unread
 * rest in place and then move past it.
 */
#include "Common/io/MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(const uint8_t* data, uint32_t size, int32_t mode) { Open(data, size, mode); }

MemoryStream::MemoryStream(ByteBuffer& buffer, int32_t mode) { Open(buffer, mode); }

MemoryStream::MemoryStream(const ByteBuffer& buffer, int32_t mode) { OpenForRead(buffer, mode); }

bool MemoryStream::Open(const uint8_t* data, uint32_t size, int32_t mode)
{
    if (block_ != nullptr) {
        return false;
    }
    mode_ = mode;
    // Mode 1 borrows the block without copying it, so data must outlive the stream; a null block
    // refuses mode 1.
    if (mode == 1 && data != nullptr) {
        block_ = data;
        size_ = size;
        pos_ = 0;
        open_ = true;
        return true;
    }
    if (mode == 2) {
        // Clearing the own buffer makes a fresh write start empty; target_ is left as it is.
        ownBuffer_.Clear();
        size_ = pos_ = 0;
        open_ = true;
        return true;
    }
    open_ = false;
    return false;
}

bool MemoryStream::Open(ByteBuffer& buffer, int32_t mode)
{
    if (block_ != nullptr) {
        return false;
    }
    mode_ = mode;
    if (mode == 1) {
        return AttachForRead(buffer);
    }
    if (mode == 2) {
        target_ = &buffer;  // appended to: what it holds stays
        // size_ starts at 0 even when the target already holds bytes; the first WriteBlock sets it
        // to the target's full size.
        size_ = pos_ = 0;
        open_ = true;
        return true;
    }
    open_ = false;
    return false;
}

bool MemoryStream::OpenForRead(const ByteBuffer& buffer, int32_t mode)
{
    // A const buffer accepts only the read modes, since nothing may be appended to it.
    if (block_ != nullptr || (mode != 1 && mode != 5)) {
        return false;
    }
    mode_ = mode;
    return AttachForRead(buffer);
}

bool MemoryStream::OpenForWrite(int32_t mode) { return mode == 2 && Open(nullptr, 0, 2); }

bool MemoryStream::AttachForRead(const ByteBuffer& buffer)
{
    block_ = buffer.DataConst();
    size_ = block_ != nullptr ? buffer.Size() : 0;
    pos_ = 0;
    open_ = block_ != nullptr || target_ != nullptr;
    return open_;
}

void MemoryStream::Close()
{
    block_ = nullptr;
    target_ = nullptr;
    size_ = pos_ = 0;
    open_ = false;
    mode_ = 0;
}

bool MemoryStream::Flush() { return true; }

bool MemoryStream::IsOpen() const { return open_; }

uint64_t MemoryStream::Size() const { return size_; }

uint64_t MemoryStream::Position() const
{
    if (Writing()) {
        // While writing, the position is the written buffer's size, which for a given target
        // includes the bytes it held before.
        return WrittenBuffer().Size();
    }
    return block_ != nullptr ? pos_ : 0xFFFFFFFFu;
}

uint32_t MemoryStream::ReadBlock(void* destination, uint32_t count)
{
    if (block_ == nullptr || !open_) {
        failed_ = true;
        return 0;
    }
    // A write stream returns 0 here without marking failure.
    if (mode_ != 1 && mode_ != 5) {
        return 0;
    }
    // Clamps the request to the bytes left: with size_ 10, pos_ 8 and count 5, two bytes are
    // copied, pos_ becomes 10 and failed_ is set.
    const uint32_t left = size_ - pos_;
    const uint32_t delivered = count > left ? left : count;
    if (delivered > 0) {
        std::memcpy(destination, block_ + pos_, delivered);
    }
    pos_ += delivered;
    failed_ = delivered < count;
    return delivered;
}

std::string_view MemoryStream::BufferedBytes() const
{
    if (block_ == nullptr || !open_ || (mode_ != 1 && mode_ != 5)) {
        return {};
    }
    // A view over the unread rest, not a copy, and valid only while the block is.
    return std::string_view(reinterpret_cast<const char*>(block_) + pos_, size_ - pos_);
}

void MemoryStream::SkipBuffered(uint32_t count)
{
    // Relies on count being no larger than the view BufferedBytes returned.
    pos_ += count;
    failed_ = false;
}

uint32_t MemoryStream::WriteBlock(const void* source, uint32_t count)
{
    if (!Writing() || source == nullptr) {
        return 0;
    }
    // Writes go to the caller's buffer when one was given, else to the own buffer, matching
    // WrittenBuffer.
    ByteBuffer& buffer = target_ != nullptr ? *target_ : ownBuffer_;
    if (!buffer.AppendData(static_cast<const uint8_t*>(source), count)) {
        return 0;
    }
    // size_ follows the buffer; a failed append returns 0 and leaves size_ unchanged.
    size_ = buffer.Size();
    return count;
}

int32_t MemoryStream::SetPosition(int64_t offset, int32_t origin)
{
    // Only a read block has a position to set; a writing stream without a block gets -1.
    if (block_ == nullptr) {
        return -1;
    }
    // Computed without overflow: the offset comes from the caller and may be anything.
    int64_t target = 0;
    // Origin 2 counts back from the end, so size_ 100 and offset 30 give 70; origin 1 moves from
    // pos_, and any other origin is absolute.
    if (origin == 2) {
        if (offset < 0 || offset > static_cast<int64_t>(size_)) {
            return -1;
        }
        target = static_cast<int64_t>(size_) - offset;
    } else if (origin == 1) {
        if (__builtin_add_overflow(static_cast<int64_t>(pos_), offset, &target)) {
            return -1;
        }
    } else {
        target = offset;
    }
    if (target < 0 || target > static_cast<int64_t>(size_)) {
        return -1;
    }
    pos_ = static_cast<uint32_t>(target);
    return static_cast<int32_t>(target);
}

const uint8_t* MemoryStream::Data() const { return Writing() ? WrittenBuffer().DataConst() : block_; }

const uint8_t* MemoryStream::CurrentData() const
{
    if (Writing() || block_ == nullptr) {
        return nullptr;
    }
    return block_ + pos_;
}

ByteBuffer MemoryStream::ToByteBuffer() const
{
    if (!open_) {
        return ByteBuffer();
    }
    if (Writing()) {
        return WrittenBuffer();
    }
    // Read streams return the whole block, not just the unread rest.
    return ByteBuffer(block_, size_);
}
