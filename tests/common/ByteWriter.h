// Builds the bytes of small test files: little-endian numbers and raw bytes
// appended one after another.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testsupport {

class ByteWriter {
public:
    ByteWriter& U8(uint32_t value)
    {
        bytes_ += char(value);
        return *this;
    }
    ByteWriter& U16(uint32_t value) { return U8(value).U8(value >> 8); }
    ByteWriter& U32(uint32_t value) { return U16(value).U16(value >> 16); }
    ByteWriter& Bytes(std::initializer_list<uint8_t> values)
    {
        for (const uint8_t value : values) {
            U8(value);
        }
        return *this;
    }
    ByteWriter& Bytes(const std::string& values)
    {
        bytes_ += values;
        return *this;
    }
    ByteWriter& Repeat(uint32_t count, uint8_t value)
    {
        bytes_.append(count, char(value));
        return *this;
    }
    const std::string& Str() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace testsupport
