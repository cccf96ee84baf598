/*
 * Implements the reader's byte access over one of two sources: the stream when one was given,
 * otherwise the Windows file handle. Read is the one path that moves bytes, and the number getters
 * build little-endian values on top of it. Skip and BytesLeft move or measure the position without
 * reading. The failed_ flag is shared by all of them: once a Read or Skip fails, every later Read
 * and Skip fails at once and the getters give 0.
 */
#include "Common/Grafik/formats/ImageFileReader.h"

#include "Common/io/IIOStream.h"

#include <algorithm>
#include <cstring>

namespace {

// ReadFile and ReadBlock take 32-bit counts; larger reads go in pieces.
constexpr uint64_t kPieceBytes = uint64_t(1) << 30;

}  // namespace

ImageFileReader::ImageFileReader(HANDLE file) : file_(file) {}

ImageFileReader::ImageFileReader(IIOStream& stream) : stream_(&stream) {}

bool ImageFileReader::Read(void* destination, uint64_t count)
{
    if (failed_) {
        return false;
    }
    auto* out = static_cast<uint8_t*>(destination);
    while (count > 0) {
        // A 3 GiB request goes as three pieces of 1 GiB, and each piece must arrive whole, so a
        // short piece ends the loop.
        const uint32_t piece = static_cast<uint32_t>(std::min(count, kPieceBytes));
        uint32_t delivered = 0;
        if (stream_ != nullptr) {
            delivered = stream_->ReadBlock(out, piece);
        } else {
            DWORD read = 0;
            // A failing ReadFile counts as nothing delivered, which the check below turns into
            // failure.
            if (!::ReadFile(file_, out, piece, &read, nullptr)) {
                read = 0;
            }
            delivered = read;
        }
        if (delivered != piece) {
            failed_ = true;
            return false;
        }
        out += piece;
        count -= piece;
    }
    return true;
}

bool ImageFileReader::Skip(uint64_t count)
{
    // Checking against BytesLeft first keeps a skip from going past the end, which a file pointer
    // would allow without error; this failure is sticky like a short read.
    if (failed_ || count > BytesLeft()) {
        failed_ = true;
        return false;
    }
    if (stream_ != nullptr) {
        stream_->SetPosition(static_cast<int64_t>(count), 1);
        return true;
    }
    LONG high = static_cast<LONG>(count >> 32);
    // INVALID_SET_FILE_POINTER is also a valid low word once a high word is used, so only a fresh
    // error code marks a real failure; the last error is cleared first for that reason.
    SetLastError(ERROR_SUCCESS);
    const DWORD low = SetFilePointer(file_, static_cast<LONG>(count & 0xFFFFFFFFu), &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t ImageFileReader::U8()
{
    uint8_t b = 0;
    return Read(&b, 1) ? b : 0;
}

uint16_t ImageFileReader::U16()
{
    uint8_t b[2];
    // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
    return Read(b, 2) ? static_cast<uint16_t>(b[0] | b[1] << 8) : 0;
}

uint32_t ImageFileReader::U32()
{
    uint8_t b[4];
    return Read(b, 4) ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24 : 0;
}

float ImageFileReader::F32()
{
    // The u32 bits are taken as a float; after a failure U32 gives 0, which is 0.0f.
    const uint32_t bits = U32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t ImageFileReader::BytesLeft() const
{
    if (stream_ != nullptr) {
        return stream_->BytesLeft();
    }
    DWORD sizeHigh = 0;
    SetLastError(ERROR_SUCCESS);
    // Any error while asking for the size or the position reports no bytes left, so size checks
    // against it refuse the data.
    const DWORD sizeLow = GetFileSize(file_, &sizeHigh);
    if (sizeLow == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        return 0;
    }
    LONG positionHigh = 0;
    SetLastError(ERROR_SUCCESS);
    const DWORD positionLow = SetFilePointer(file_, 0, &positionHigh, FILE_CURRENT);
    if (positionLow == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) {
        return 0;
    }
    const uint64_t size = uint64_t(sizeHigh) << 32 | sizeLow;
    const uint64_t position = uint64_t(uint32_t(positionHigh)) << 32 | positionLow;
    // A position past the end, which a file pointer allows, gives 0 instead of a wrapped
    // difference.
    return position < size ? size - position : 0;
}
