/*
 * Implements ByteBuffer over one block from new[], owned by the buffer, with size_ bytes in use
 * out of capacity_. Every append funnels into AppendData: CanGrowBy first tests the 32-bit size
 * limit, then the block is replaced by an exact-fit one when the spare room is too small. Typed
 * setters and getters test InRange and then copy bytes either in host order (memcpy) or big-endian
 * (shifted byte by byte). Reserve, Resize and Grow reach Reallocate, which copies the used bytes
 * into a zeroed block. Set, Clear and the destructor pass through Release.
 */
#include "Common/io/ByteBuffer.h"

#include "Common/services/DebugLog.h"
#include "Common/text/StringHelpers.h"

#include <bit>
#include <cstring>

// The plain forms copy the host's bytes as they are, so the stored little-endian layout depends on
// this; a big-endian build stops here.
static_assert(std::endian::native == std::endian::little, "host order is little-endian");

ByteBuffer::ByteBuffer(uint32_t count)
{
    if (count > 0) {
        // The trailing () value-initialises, so all `count` bytes start at zero.
        data_ = new uint8_t[count]();
        size_ = capacity_ = count;
    }
}

ByteBuffer::ByteBuffer(std::string_view hex) { FromHexString(hex); }

ByteBuffer::ByteBuffer(const uint8_t* data, uint32_t length) { Set(data, length); }

ByteBuffer::ByteBuffer(const ByteBuffer& other) { Set(other.data_, other.size_); }

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    if (this != &other) {
        Set(other.data_, other.size_);
    }
    return *this;
}

ByteBuffer::~ByteBuffer() { Release(); }

uint8_t* ByteBuffer::DataAt(uint32_t pos) { return data_ != nullptr && pos < size_ ? data_ + pos : nullptr; }

const uint8_t* ByteBuffer::DataAtConst(uint32_t pos) const
{
    return data_ != nullptr && pos < size_ ? data_ + pos : nullptr;
}

void ByteBuffer::Set(const uint8_t* data, uint32_t length)
{
    // The new block is filled before the old one goes, so `data` may point
    // into this buffer.
    uint8_t* copy = nullptr;
    // A null source or zero length gives an empty buffer with no storage. Resetting `length` makes
    // size_ and capacity_ both 0.
    if (data != nullptr && length > 0) {
        copy = new uint8_t[length];
        std::memcpy(copy, data, length);
    } else {
        length = 0;
    }
    Release();
    data_ = copy;
    size_ = capacity_ = length;
}

void ByteBuffer::Clear() { Release(); }

bool ByteBuffer::AppendData(const uint8_t* data, uint32_t length)
{
    // Nothing to add counts as success, so callers need not test for empty input.
    if (data == nullptr || length == 0) {
        return true;
    }
    if (!CanGrowBy(length, "AppendData")) {
        return false;
    }
    // Growth is exact-fit. Example: size 10, capacity 12, appending 5 leaves only 2 spare, so a
    // 15-byte block is made and capacity becomes 15. The new block is not zeroed because every
    // byte of it is written.
    if (capacity_ - size_ < length) {
        uint8_t* block = new uint8_t[size_ + length];
        if (size_ > 0) {
            std::memcpy(block, data_, size_);
        }
        std::memcpy(block + size_, data, length);  // before the old block goes: `data` may lie in it
        delete[] data_;
        data_ = block;
        capacity_ = size_ + length;
    } else {
        std::memcpy(data_ + size_, data, length);
    }
    size_ += length;
    return true;
}

void ByteBuffer::AppendBuffer(const ByteBuffer& other) { AppendData(other.data_, other.size_); }

ByteBuffer& ByteBuffer::operator+=(const ByteBuffer& other)
{
    AppendBuffer(other);
    return *this;
}

void ByteBuffer::AppendU8(uint8_t value) { AppendData(&value, 1); }

// Host order: 0x1234 is stored as the bytes 34 12.
void ByteBuffer::AppendU16(uint16_t value) { AppendData(reinterpret_cast<const uint8_t*>(&value), sizeof value); }

void ByteBuffer::AppendU32(uint32_t value) { AppendData(reinterpret_cast<const uint8_t*>(&value), sizeof value); }

void ByteBuffer::AppendI32(int32_t value) { AppendData(reinterpret_cast<const uint8_t*>(&value), sizeof value); }

void ByteBuffer::AppendF32(float value) { AppendData(reinterpret_cast<const uint8_t*>(&value), sizeof value); }

void ByteBuffer::AppendU64(uint64_t value) { AppendData(reinterpret_cast<const uint8_t*>(&value), sizeof value); }

void ByteBuffer::AppendU16NetworkOrder(uint16_t value)
{
    // Skipping Reserve when size_ + 2 would wrap leaves AppendData to refuse the bytes and log.
    if (size_ <= UINT32_MAX - 2) {
        Reserve(size_ + 2);
    }
    // High byte first: 0x1234 is stored as 12 34.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    AppendData(bytes, 2);
}

void ByteBuffer::AppendU32NetworkOrder(uint32_t value)
{
    if (size_ <= UINT32_MAX - 4) {
        Reserve(size_ + 4);
    }
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    AppendData(bytes, 4);
}

// The bits are passed through unchanged, so -1 is stored as FF FF FF FF.
void ByteBuffer::AppendI32NetworkOrder(int32_t value) { AppendU32NetworkOrder(static_cast<uint32_t>(value)); }

void ByteBuffer::AppendString(std::string_view text)
{
    // Count and characters go in together or not at all.
    if (!CanGrowBy(uint64_t{4} + text.size(), "AppendString")) {
        return;
    }
    // The cast cannot truncate, because CanGrowBy has just bounded the size below 4 GiB.
    AppendU32(static_cast<uint32_t>(text.size()));
    AppendStringBytes(text);
}

void ByteBuffer::AppendWString(std::u16string_view text)
{
    // The count is in UTF-16 units and the stored bytes are twice that. Example: "ab" takes 4 + 4
    // = 8 bytes.
    if (!CanGrowBy(uint64_t{4} + uint64_t{2} * text.size(), "AppendWString")) {
        return;
    }
    AppendU32(static_cast<uint32_t>(text.size()));
    // Each unit is stored in host order.
    AppendData(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size() * 2));
}

bool ByteBuffer::AppendStringBytes(std::string_view text)
{
    if (!CanGrowBy(text.size(), "AppendStringBytes")) {
        return false;
    }
    return AppendData(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
}

void ByteBuffer::Reserve(uint32_t count)
{
    // Reserve never shrinks, and a count at or below the capacity changes nothing.
    if (count > capacity_) {
        Reallocate(count);
    }
}

void ByteBuffer::Resize(uint32_t count)
{
    // Shrinking keeps the storage and its old bytes beyond the new size.
    if (count < size_) {
        Truncate(size_ - count);
    } else if (count > size_) {
        // Bytes past the old size are zero only where Reallocate made them. Leftovers from an
        // earlier truncation stay as they were.
        Reserve(count);
        size_ = count;
    }
}

void ByteBuffer::Grow(uint32_t count, bool setSize)
{
    // The limit is tested against the capacity, because the capacity is what grows.
    if (count > UINT32_MAX - capacity_) {
        DebugLog("ByteBuffer::Grow Capacity would pass 4 GiB (%u + %u)", capacity_, count);
        return;
    }
    // With setSize, any spare bytes that were already there also come into use, not only the
    // `count` new ones.
    Reallocate(capacity_ + count);
    if (setSize) {
        size_ = capacity_;
    }
}

bool ByteBuffer::Truncate(uint32_t count)
{
    if (count > size_) {
        DebugLog("ByteBuffer::Truncate Trying to trunc %d bytes of %d", count, size_);
        return false;
    }
    size_ -= count;
    return true;
}

bool ByteBuffer::TruncateFront(uint32_t count)
{
    if (count > size_) {
        DebugLog("ByteBuffer::TruncateFront Trying to trunc %d bytes of %d", count, size_);
        return false;
    }
    if (count < size_) {
        // The ranges overlap, so memmove is required. Example: size 10, count 3 moves bytes 3 to 9
        // down to 0 to 6, leaving size 7. When count equals the size, nothing is moved.
        std::memmove(data_, data_ + count, size_ - count);
    }
    size_ -= count;
    return true;
}

bool ByteBuffer::TruncateAt(uint32_t count)
{
    if (count > size_) {
        DebugLog("ByteBuffer::TruncateAt Trying to trunc %d to %d bytes", size_, count);
        return false;
    }
    size_ = count;
    return true;
}

void ByteBuffer::SetDataAt(uint32_t pos, const uint8_t* data, uint32_t length)
{
    // A zero length at pos == size passes the test and writes nothing.
    if (!InRange(pos, length)) {
        DebugLog("ByteBuffer::SetDataAt Index zu hoch (%d > %d)", pos, size_);
        return;
    }
    if (data != nullptr && length > 0) {
        // memmove allows `data` to point into this buffer, even into an overlapping range.
        std::memmove(data_ + pos, data, length);
    }
}

void ByteBuffer::SetByteAt(uint32_t pos, uint8_t value)
{
    if (!InRange(pos, 1)) {
        DebugLog("ByteBuffer::SetByteAt Index zu hoch (%d > %d)", pos, size_);
        return;
    }
    data_[pos] = value;
}

void ByteBuffer::SetU16At(uint32_t pos, uint16_t value)
{
    if (!InRange(pos, 2)) {
        DebugLog("ByteBuffer::SetU16At Index zu hoch (%d > %d)", pos, size_);
        return;
    }
    // memcpy avoids an unaligned store and writes the value in host order.
    std::memcpy(data_ + pos, &value, 2);
}

void ByteBuffer::SetU16NetworkOrderAt(uint32_t pos, uint16_t value)
{
    if (!InRange(pos, 2)) {
        DebugLog("ByteBuffer::SetU16At Index zu hoch (%d > %d)", pos, size_);
        return;
    }
    // Big-endian: 0x1234 becomes 12 at pos and 34 at pos + 1.
    data_[pos] = static_cast<uint8_t>(value >> 8);
    data_[pos + 1] = static_cast<uint8_t>(value);
}

void ByteBuffer::SetU32At(uint32_t pos, uint32_t value)
{
    if (!InRange(pos, 4)) {
        DebugLog("ByteBuffer::SetU32At Index zu hoch (%d > %d)", pos, size_);
        return;
    }
    std::memcpy(data_ + pos, &value, 4);
}

uint8_t ByteBuffer::ByteAt(uint32_t pos) const
{
    if (!InRange(pos, 1)) {
        DebugLog("ByteBuffer::ByteAt Index zu hoch (%d > %d)", pos, size_);
        // A stored 0 and a failed read look the same, so only the debug line tells them apart.
        return 0;
    }
    return data_[pos];
}

uint16_t ByteBuffer::U16At(uint32_t pos) const
{
    if (!InRange(pos, 2)) {
        DebugLog("ByteBuffer::U16At Index zu hoch (%d > %d)", pos, size_);
        return 0;
    }
    uint16_t value;
    std::memcpy(&value, data_ + pos, 2);
    return value;
}

uint16_t ByteBuffer::U16NetworkOrderAt(uint32_t pos) const
{
    if (!InRange(pos, 2)) {
        DebugLog("ByteBuffer::U16NetworkOrderAt Index zu hoch (%d > %d)", pos, size_);
        return 0;
    }
    // Bytes 12 34 give 0x1234.
    return static_cast<uint16_t>((data_[pos] << 8) | data_[pos + 1]);
}

uint32_t ByteBuffer::U32At(uint32_t pos) const
{
    if (!InRange(pos, 4)) {
        DebugLog("ByteBuffer::U32At Index zu hoch (%d > %d)", pos, size_);
        return 0;
    }
    uint32_t value;
    std::memcpy(&value, data_ + pos, 4);
    return value;
}

uint32_t ByteBuffer::U32NetworkOrderAt(uint32_t pos) const
{
    if (!InRange(pos, 4)) {
        DebugLog("ByteBuffer::U32At Index zu hoch (%d > %d)", pos, size_);
        return 0;
    }
    // Each byte is widened to uint32_t before shifting, so a byte of 0x80 or more is never shifted
    // into the sign bit of an int.
    return (uint32_t{data_[pos]} << 24) | (uint32_t{data_[pos + 1]} << 16) | (uint32_t{data_[pos + 2]} << 8) |
           data_[pos + 3];
}

uint64_t ByteBuffer::U64At(uint32_t pos) const
{
    if (!InRange(pos, 8)) {
        DebugLog("ByteBuffer::U64At Index zu hoch (%d > %d)", pos, size_);
        return 0;
    }
    uint64_t value;
    std::memcpy(&value, data_ + pos, 8);
    return value;
}

int64_t ByteBuffer::FindByte(uint8_t value, uint32_t start) const
{
    // A start at or past the size returns -1 without reading. The int64_t result can hold every
    // 32-bit index as well as -1.
    for (uint32_t i = start; i < size_; ++i) {
        if (data_[i] == value) {
            return i;
        }
    }
    return -1;
}

int64_t ByteBuffer::Find(const ByteBuffer& needle) const
{
    if (needle.size_ > size_) {
        return -1;
    }
    // An empty needle matches at 0, even in an empty buffer.
    if (needle.size_ == 0) {
        return 0;
    }
    // The last possible start is size_ - needle.size_. Example: size 5 and a needle of 2 try
    // starts 0 to 3.
    for (uint32_t i = 0; i <= size_ - needle.size_; ++i) {
        if (std::memcmp(data_ + i, needle.data_, needle.size_) == 0) {
            return i;
        }
    }
    return -1;
}

int ByteBuffer::CompareData(const uint8_t* data, uint32_t length) const
{
    // This test comes first, so an empty buffer compares below another empty one. A non-empty
    // buffer compared with empty input gives 1.
    if (size_ == 0) {
        return -1;
    }
    if (length == 0) {
        return 1;
    }
    if (size_ != length) {
        return size_ < length ? -1 : 1;
    }
    // At equal length, only the sign of memcmp's result carries meaning.
    return std::memcmp(data_, data, size_);
}

int ByteBuffer::Compare(const ByteBuffer& other) const { return CompareData(other.data_, other.size_); }

ByteBuffer ByteBuffer::Mid(uint32_t pos) const
{
    if (pos >= size_) {
        return ByteBuffer();
    }
    return ByteBuffer(data_ + pos, size_ - pos);
}

ByteBuffer ByteBuffer::Mid(uint32_t pos, uint32_t length) const
{
    // The pos test also makes Mid(size, 0) empty, even though InRange would accept it.
    if (pos >= size_ || !InRange(pos, length)) {
        return ByteBuffer();
    }
    return ByteBuffer(data_ + pos, length);
}

ByteBuffer ByteBuffer::operator+(const ByteBuffer& other) const
{
    // The copy is exact-fit, so appending `other` reallocates at most once.
    ByteBuffer sum(*this);
    sum.AppendBuffer(other);
    return sum;
}

std::string ByteBuffer::ToString() const
{
    return size_ == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data_), size_);
}

std::string ByteBuffer::ToHexString(uint32_t start, uint32_t length) const
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (start >= size_) {
        return {};
    }
    // The comparison is made before any addition, so start + length cannot wrap. Example: size 10
    // and start 4 give end 10 for length 100, and end 7 for length 3.
    const uint32_t end = length > size_ - start ? size_ : start + length;
    std::string hex;
    hex.reserve(2 * static_cast<size_t>(end - start));
    for (uint32_t i = start; i < end; ++i) {
        // The high nibble comes first, so the byte 0x1F becomes "1F".
        hex += kDigits[data_[i] >> 4];
        hex += kDigits[data_[i] & 0x0F];
    }
    return hex;
}

bool ByteBuffer::FromHexString(std::string_view hex)
{
    // An odd length is refused before anything is appended.
    if (hex.size() % 2 != 0) {
        return false;
    }
    // Reserving the whole result up front avoids an exact-fit reallocation for every byte. If it
    // would pass 4 GiB, each AppendU8 refuses and logs instead.
    if (hex.size() / 2 <= UINT32_MAX - size_) {
        Reserve(static_cast<uint32_t>(size_ + hex.size() / 2));
    }
    for (size_t i = 0; i < hex.size(); i += 2) {
        // A negative value marks a character that is not a hex digit.
        const int high = Osk::Strings::HexDigitValue(hex[i]);
        const int low = Osk::Strings::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "1F" gives 1 * 16 + 15 = 31.
        AppendU8(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

bool ByteBuffer::FromDigitString(std::string_view digits)
{
    if (digits.size() <= UINT32_MAX - size_) {
        Reserve(static_cast<uint32_t>(size_ + digits.size()));
    }
    for (char c : digits) {
        // '7' gives 7 and 'x' gives 0, so the result is always true.
        AppendU8(c >= '0' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0);
    }
    return true;
}

std::string ByteBuffer::ToDigitString() const
{
    std::string text;
    text.reserve(2 * static_cast<size_t>(size_));
    for (uint32_t i = 0; i < size_; ++i) {
        // Nibbles 0 to 9 give '0' to '9'; 10 to 15 give 0x3A to 0x3F.
        text += static_cast<char>(0x30 + (data_[i] >> 4));
        text += static_cast<char>(0x30 + (data_[i] & 0x0F));
    }
    return text;
}

bool ByteBuffer::CanGrowBy(uint64_t count, const char* operation) const
{
    // UINT32_MAX - size_ cannot underflow, and the comparison is done in 64 bits.
    if (count > UINT32_MAX - size_) {
        DebugLog("ByteBuffer::%s Size would pass 4 GiB (%u + %llu)", operation, size_,
                 static_cast<unsigned long long>(count));
        return false;
    }
    return true;
}

void ByteBuffer::Reallocate(uint32_t capacity)
{
    if (capacity == 0) {
        return;  // nothing in use and nothing to allocate
    }
    // The new block is zeroed, which keeps the "never uninitialised" rule for bytes past the size.
    // Callers pass a capacity of at least size_.
    uint8_t* block = new uint8_t[capacity]();
    if (size_ > 0) {
        std::memcpy(block, data_, size_);
    }
    delete[] data_;
    data_ = block;
    capacity_ = capacity;
}

void ByteBuffer::Release()
{
    // delete[] on null is a no-op, so calling Release twice is harmless.
    delete[] data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
}
