// Builds small binary fixtures by hand: little-endian u32 values, strings in
// the streams' form (u32 count, then the characters) and raw bytes, so that a
// test spells out a file field by field.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

class ByteFixture {
public:
    ByteFixture& U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }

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

    // Drops `count` bytes at the end, to make a truncated file.
    ByteFixture& Cut(size_t count)
    {
        bytes_.resize(count < bytes_.size() ? bytes_.size() - count : 0);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const uint8_t* Data() const { return bytes_.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
