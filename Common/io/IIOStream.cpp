/*
 * Builds every typed value, line and string read or write of the base stream on the two raw block
 * calls, so each implementation only moves bytes. Numbers are read and written as the host's
 * memory bytes, which the static check ties to little-endian. Length-prefixed strings are read in
 * growing pieces; the narrow line reader scans the bytes a stream has already buffered, through
 * the BufferedBytes, FillBuffer and SkipBuffered hooks, and falls back to byte reads where a
 * stream buffers nothing. The remaining virtuals are defaults that report nothing done.
 */
#include "Common/io/IIOStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The stored format is little-endian; values are copied straight from memory, so a big-endian host
// would read and write them byte-swapped.
static_assert(std::endian::native == std::endian::little, "stored values are the host's bytes");

namespace {

constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;

// Strings are read in pieces that start small and double up to this size, so
// that a damaged count reserves no more than about twice the bytes that
// actually follow it.
constexpr uint32_t kFirstPiece = 256;
constexpr uint32_t kLargestPiece = 64 * 1024;

// Appends up to `count` units of the stream's data to `text` by block reads;
// stops at the first short read, whose failed flag stays.
template <typename Text>
void AppendUnits(IIOStream& stream, Text& text, uint32_t count)
{
    constexpr uint32_t unitBytes = sizeof(typename Text::value_type);
    size_t units = 0;
    // For a 1000-byte string the pieces asked for are 256, 512, then the remaining 232; after 64
    // KiB every piece stays that size.
    uint32_t piece = kFirstPiece;
    while (units < count) {
        const uint32_t wanted = std::min<uint32_t>(count - static_cast<uint32_t>(units), piece);
        text.resize(units + wanted);
        const uint32_t got = stream.ReadBlock(text.data() + units, wanted * unitBytes);
        // A trailing odd byte of a wide string does not make a unit and is dropped.
        units += got / unitBytes;
        if (got < wanted * unitBytes) {
            break;
        }
        piece = std::min(piece * 2, kLargestPiece);
    }
    // Trims the room reserved for a piece that was not filled.
    text.resize(units);
}

// Reads a value of the type's width; 0 unless all of its bytes came.
template <typename Value>
Value ReadValue(IIOStream& stream)
{
    Value value;
    // A short ReadBlock sets the failed flag, and the partial value is replaced by zero.
    if (stream.ReadBlock(&value, sizeof value) != sizeof value) {
        return Value{};
    }
    return value;
}

}  // namespace

bool IIOStream::Open(const char* fileName, int32_t mode) { return false; }

// Only the open flag is cleared; the failed flag stays as the last read left it.
void IIOStream::Close() { open_ = false; }

bool IIOStream::IsFailed() const { return failed_; }

bool IIOStream::Flush() { return false; }

bool IIOStream::IsOpen() const { return false; }

uint64_t IIOStream::Size() const { return 0; }

uint8_t IIOStream::ReadU8() { return ReadValue<uint8_t>(*this); }

uint16_t IIOStream::ReadU16() { return ReadValue<uint16_t>(*this); }

uint32_t IIOStream::ReadU32() { return ReadValue<uint32_t>(*this); }

uint64_t IIOStream::ReadU64() { return ReadValue<uint64_t>(*this); }

int32_t IIOStream::ReadI32() { return ReadValue<int32_t>(*this); }

// Reads the same four bytes as ReadI32.
int32_t IIOStream::ReadInt() { return ReadValue<int32_t>(*this); }

float IIOStream::ReadF32() { return ReadValue<float>(*this); }

// Reads two-byte units through ReadU16, so a lone trailing byte ends the data like a failed read;
// each CR is dropped wherever it stands.
bool IIOStream::ReadLineW(std::u16string& line)
{
    line.clear();
    for (;;) {
        const char16_t unit = ReadU16();
        if (IsFailed()) {
            // A last line without an LF still counts, but a line that held only CRs gives false.
            return !line.empty();
        }
        if (unit == kLF) {
            return true;
        }
        if (unit != kCR) {
            line += unit;
        }
    }
}

bool IIOStream::ReadLine(std::string& line)
{
    line.clear();
    // For "ab\r" in one fill and "x\n" in the next, the CR waits and is put back before "x",
    // giving "ab\rx"; for "ab\r\n" it is dropped, giving "ab".
    bool pendingCR = false;  // a CR is kept only when something other than LF follows
    // Bytes of the line without an LF; a CR at their end waits for what follows.
    const auto append = [&line, &pendingCR](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (pendingCR) {
            line += static_cast<char>(kCR);
            pendingCR = false;
        }
        if (piece.back() == static_cast<char>(kCR)) {
            pendingCR = true;
            piece.remove_suffix(1);
        }
        line.append(piece);
    };
    for (;;) {
        std::string_view bytes = BufferedBytes();
        // A refill is asked for only when the buffered bytes are used up.
        if (bytes.empty() && FillBuffer()) {
            bytes = BufferedBytes();
        }
        if (bytes.empty()) {
            // A stream that buffers nothing is read one byte at a time; ReadU8 then sets the
            // failed flag at the end.
            const char byte = static_cast<char>(ReadU8());
            if (IsFailed()) {
                return !line.empty();
            }
            if (byte == static_cast<char>(kLF)) {
                return true;
            }
            append(std::string_view(&byte, 1));
            continue;
        }
        const size_t end = bytes.find(static_cast<char>(kLF));
        append(bytes.substr(0, end));
        if (end != std::string_view::npos) {
            SkipBuffered(static_cast<uint32_t>(end + 1));
            return true;
        }
        // No LF among the buffered bytes: all of them are consumed and the loop refills.
        SkipBuffered(static_cast<uint32_t>(bytes.size()));
    }
}

bool IIOStream::ReadLine(char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return false;  // no room even for the terminator
    }
    uint32_t stored = 0;
    for (;;) {
        const uint8_t byte = ReadU8();
        // The byte is read before the room is checked, so for size 4 at most three bytes are
        // stored. The result is true even when the data had already ended; only IsFailed tells.
        if (IsFailed() || stored + 1 >= size || byte == kLF) {
            break;
        }
        if (byte != kCR) {
            buffer[stored++] = static_cast<char>(byte);
        }
    }
    buffer[stored] = '\0';
    return true;
}

uint32_t IIOStream::ReadString(std::string& text)
{
    text.clear();
    // A failed count read gives 0, so nothing more is read and the text stays empty.
    AppendUnits(*this, text, ReadU32());
    return static_cast<uint32_t>(text.size());
}

std::string IIOStream::ReadString()
{
    std::string text;
    ReadString(text);
    return text;
}

uint32_t IIOStream::ReadCString(char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    uint32_t stored = 0;
    for (;;) {
        const uint8_t byte = ReadU8();
        // The zero byte is consumed and not stored; "abc" and its zero give 4.
        if (IsFailed() || byte == 0 || stored + 1 >= size) {
            break;
        }
        buffer[stored++] = static_cast<char>(byte);
    }
    buffer[stored] = '\0';
    return stored + 1;
}

uint32_t IIOStream::ReadWString(std::u16string& text)
{
    text.clear();
    AppendUnits(*this, text, ReadU32());
    return static_cast<uint32_t>(text.size());
}

std::u16string IIOStream::ReadWString()
{
    std::u16string text;
    ReadWString(text);
    return text;
}

// The value's memory bytes, little-endian by the static check above.
uint32_t IIOStream::WriteU8(uint8_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteU16(uint16_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteU32(uint32_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteU64(uint64_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteI32(int32_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteInt(int32_t value) { return WriteBlock(&value, sizeof value); }

uint32_t IIOStream::WriteF32(float value) { return WriteBlock(&value, sizeof value); }

// A stream that cannot write writes nothing.
uint32_t IIOStream::WriteBlock(const void* source, uint32_t count) { return 0; }

uint32_t IIOStream::WriteLine(std::string_view line)
{
    // Keeps the sum of the line and its two end bytes within 32 bits.
    if (line.size() > UINT32_MAX - 2) {
        return 0;
    }
    const uint32_t written = WriteBlock(line.data(), static_cast<uint32_t>(line.size()));
    // Stored little-endian, 0x0A0D becomes the bytes 0D 0A, that is CR then LF.
    return written + WriteU16(0x0A0D);  // CR, LF
}

uint32_t IIOStream::WriteString(std::string_view text)
{
    // A count that the characters cannot follow would corrupt the stream.
    if (text.size() > UINT32_MAX - 4) {
        return 0;
    }
    const uint32_t written = WriteU32(static_cast<uint32_t>(text.size()));
    // The result is 4 plus the characters, or less when a write fell short.
    return written + WriteBlock(text.data(), static_cast<uint32_t>(text.size()));
}

uint32_t IIOStream::WriteCString(const char* text)
{
    const size_t length = std::strlen(text);
    if (length > UINT32_MAX - 1) {
        return 0;
    }
    uint32_t written = 0;
    // An empty text writes only the zero byte, giving 1.
    if (length > 0) {
        written = WriteBlock(text, static_cast<uint32_t>(length));
    }
    return written + WriteU8(0);
}

uint32_t IIOStream::WriteWString(std::u16string_view text)
{
    // The count is in units but each unit takes two bytes, so 4 + 2 × size must stay within 32
    // bits.
    if (text.size() > (UINT32_MAX - 4) / 2) {
        return 0;
    }
    const uint32_t written = WriteU32(static_cast<uint32_t>(text.size()));
    // The count stored is in units, while the block call is given bytes.
    return written + WriteBlock(text.data(), static_cast<uint32_t>(text.size() * 2));
}

int32_t IIOStream::SetPosition(int64_t offset, int32_t origin) { return 0; }

uint64_t IIOStream::Position() const { return 0; }

std::string_view IIOStream::BufferedBytes() const { return {}; }

void IIOStream::SkipBuffered(uint32_t count) {}

bool IIOStream::FillBuffer() { return false; }

// A position past the end gives 0 instead of wrapping; a FileStream with no file reports all bits
// set for both values and so also gives 0.
uint64_t IIOStream::BytesLeft() const
{
    const uint64_t size = Size();
    const uint64_t position = Position();
    return position < size ? size - position : 0;
}
