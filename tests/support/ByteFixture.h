// Builds small binary fixtures by hand: little-endian numbers, strings in the
// streams' form (u32 count, then the characters) and raw bytes, so that a test
// spells out a file field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ByteFixture {
public:
    ByteFixture& U8(uint32_t value)
    {
        bytes_.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    ByteFixture& U16(uint32_t value) { return U8(value).U8(value >> 8); }
    ByteFixture& U32(uint32_t value) { return U16(value).U16(value >> 16); }

    ByteFixture& Str(std::string_view text)
    {
        U32(static_cast<uint32_t>(text.size()));
        return Raw(text);
    }

    ByteFixture& Raw(std::string_view raw)
    {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }

    ByteFixture& Repeat(size_t count, uint8_t value)
    {
        bytes_.insert(bytes_.end(), count, value);
        return *this;
    }

    // Drops `count` bytes at the end, to make a truncated file.
    ByteFixture& Cut(size_t count)
    {
        bytes_.resize(count < bytes_.size() ? bytes_.size() - count : 0);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const uint8_t* Data() const { return bytes_.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
