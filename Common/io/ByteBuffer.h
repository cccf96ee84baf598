// A growable, owned array of bytes with bounds-checked typed access: the read
// cache of the file stream, the block a memory stream writes into and the
// payload of a chunk. Storage is exact-fit (no growth factor): call Reserve
// before long runs of small appends. Bytes between the size and the capacity
// are zero, or what a truncation left there; never uninitialised.
// Host order is little-endian; "network order" is big-endian. A failed bounds
// test sends a debug line and changes nothing; reads then give 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ByteBuffer {
public:
    ByteBuffer() = default;
    // `count` zero bytes.
    explicit ByteBuffer(uint32_t count);
    // The bytes of a hex text (see FromHexString).
    explicit ByteBuffer(std::string_view hex);
    // A copy of `length` bytes; empty when `data` is null.
    ByteBuffer(const uint8_t* data, uint32_t length);
    // Copies hold exactly the source's bytes, not its spare capacity.
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    ~ByteBuffer();

    uint32_t Size() const { return size_; }
    uint32_t Capacity() const { return capacity_; }
    bool Empty() const { return size_ == 0; }
    uint8_t* Data() { return data_; }
    const uint8_t* DataConst() const { return data_; }
    // Null when `pos` is not below the size.
    uint8_t* DataAt(uint32_t pos);
    const uint8_t* DataAtConst(uint32_t pos) const;

    // Releases the storage and holds an exact copy of `length` bytes.
    void Set(const uint8_t* data, uint32_t length);
    void Clear();

    // Appends refuse, with a debug line, to grow the buffer past 4 GiB.
    // AppendData's result says whether the bytes were stored.
    bool AppendData(const uint8_t* data, uint32_t length);
    void AppendBuffer(const ByteBuffer& other);
    ByteBuffer& operator+=(const ByteBuffer& other);
    void AppendU8(uint8_t value);
    void AppendU16(uint16_t value);
    void AppendU32(uint32_t value);
    void AppendI32(int32_t value);
    void AppendF32(float value);
    void AppendU64(uint64_t value);
    void AppendU16NetworkOrder(uint16_t value);
    void AppendU32NetworkOrder(uint32_t value);
    void AppendI32NetworkOrder(int32_t value);
    // The stream's string forms: u32 count, then the characters (or UTF-16
    // units), no terminator.
    void AppendString(std::string_view text);
    void AppendWString(std::u16string_view text);
    // The characters alone, without a count.
    bool AppendStringBytes(std::string_view text);

    // Capacity becomes `count` when it is smaller; new bytes are zero.
    void Reserve(uint32_t count);
    // Truncates or grows; growing within the capacity exposes what the
    // storage holds there.
    void Resize(uint32_t count);
    // Capacity grows by `count` zero bytes; with `setSize` they are in use.
    void Grow(uint32_t count, bool setSize);

    // Shrinking keeps the storage.
    bool Truncate(uint32_t count);       // drops `count` bytes at the end
    bool TruncateFront(uint32_t count);  // drops `count` bytes at the front
    bool TruncateAt(uint32_t count);     // keeps the first `count` bytes

    void SetDataAt(uint32_t pos, const uint8_t* data, uint32_t length);
    void SetByteAt(uint32_t pos, uint8_t value);
    void SetU16At(uint32_t pos, uint16_t value);
    void SetU16NetworkOrderAt(uint32_t pos, uint16_t value);
    void SetU32At(uint32_t pos, uint32_t value);
    uint8_t ByteAt(uint32_t pos) const;
    uint16_t U16At(uint32_t pos) const;
    uint16_t U16NetworkOrderAt(uint32_t pos) const;
    uint32_t U32At(uint32_t pos) const;
    uint32_t U32NetworkOrderAt(uint32_t pos) const;
    uint64_t U64At(uint32_t pos) const;

    // Indexes, or -1 when not found.
    int64_t FindByte(uint8_t value, uint32_t start) const;
    int64_t Find(const ByteBuffer& needle) const;

    // Orders by length first and by content only at equal length; an empty
    // buffer is below everything, another empty one included.
    int CompareData(const uint8_t* data, uint32_t length) const;
    int Compare(const ByteBuffer& other) const;
    bool operator==(const ByteBuffer& other) const { return Compare(other) == 0; }
    bool operator!=(const ByteBuffer& other) const { return Compare(other) != 0; }

    // Empty when the range does not lie wholly inside the buffer.
    ByteBuffer Mid(uint32_t pos) const;
    ByteBuffer Mid(uint32_t pos, uint32_t length) const;
    ByteBuffer operator+(const ByteBuffer& other) const;

    // Byte i as character i, zero bytes included.
    std::string ToString() const;
    // Two uppercase digits per byte; `length` 0xFFFFFFFF means to the end.
    std::string ToHexString(uint32_t start, uint32_t length) const;
    // Appends a byte per digit pair; false for an odd length (nothing
    // appended) or at the first non-digit (the bytes before it stay).
    bool FromHexString(std::string_view hex);
    // A byte per character: a decimal digit's value, 0 for anything else.
    bool FromDigitString(std::string_view digits);
    // Each nibble as the character 0x30 + its value.
    std::string ToDigitString() const;

private:
    // Whether `count` more bytes fit in the 32-bit size; logs when not.
    bool CanGrowBy(uint64_t count, const char* operation) const;
    // Whether `length` bytes at `pos` lie inside the size, without wrapping.
    bool InRange(uint32_t pos, uint32_t length) const { return pos <= size_ && length <= size_ - pos; }
    // Moves the bytes in use into a new zeroed block of `capacity` bytes.
    void Reallocate(uint32_t capacity);
    void Release();

    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};
