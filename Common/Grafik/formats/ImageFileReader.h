// Reads the little-endian fields of the older image files from a Windows file
// handle or from a stream, and knows how many bytes are left, so that sizes a
// file announces are checked before anything is allocated. A read that cannot
// deliver everything marks the reader failed, and every later read delivers
// nothing.
#pragma once

#include "win32/win32.h"

#include <cstdint>

class IIOStream;

class ImageFileReader {
public:
    explicit ImageFileReader(HANDLE file);
    explicit ImageFileReader(IIOStream& stream);

    // Exactly `count` bytes, or false.
    bool Read(void* destination, uint64_t count);
    bool Skip(uint64_t count);
    // 0 once the reader has failed.
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    float F32();

    uint64_t BytesLeft() const;
    bool Failed() const { return failed_; }

private:
    HANDLE file_ = nullptr;
    IIOStream* stream_ = nullptr;
    bool failed_ = false;
};
