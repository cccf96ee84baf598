// The one binary stream interface of the library, over files and memory.
// An implementation supplies the raw ReadBlock and WriteBlock, opening,
// closing, size and positioning; every typed value, line and string below is
// built on those two, so a block read from a file parses in memory with the
// same code. Values are little-endian. Strings are stored as a u32 count and
// the characters (wide strings: UTF-16 units), without a terminator.
//
// The failed flag is the end-of-data mark: a read that could not deliver all
// it asked for sets it, one that could clears it, and a close leaves it.
// Callers test IsFailed after a series of reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class IIOStream {
public:
    virtual ~IIOStream() = default;

    // The meaning of `mode` belongs to the implementation.
    virtual bool Open(const char* fileName, int32_t mode);
    virtual void Close();
    virtual bool IsFailed() const;
    virtual bool Flush();
    virtual bool IsOpen() const;
    virtual uint64_t Size() const;

    // 0 when fewer bytes than the value's width came.
    virtual uint8_t ReadU8();
    virtual uint16_t ReadU16();
    virtual uint32_t ReadU32();
    virtual uint64_t ReadU64();
    virtual int32_t ReadI32();
    virtual int32_t ReadInt();
    virtual float ReadF32();
    // The bytes delivered.
    virtual uint32_t ReadBlock(void* destination, uint32_t count) = 0;

    // Lines end at LF. The narrow text reader drops a CR right before the LF
    // or at the end of the data and keeps any other; the wide reader and the
    // buffer reader drop every CR. False for the text readers when the data
    // ended before anything was read.
    virtual bool ReadLineW(std::u16string& line);
    virtual bool ReadLine(std::string& line);
    // At most size - 1 bytes and a zero. The byte read when the buffer turns
    // out full is lost; the rest of that line reads as the next line.
    virtual bool ReadLine(char* buffer, uint32_t size);

    // The characters read. A count larger than the data that remains reads
    // what there is and sets the failed flag.
    virtual uint32_t ReadString(std::string& text);
    virtual std::string ReadString();
    // Bytes up to a zero byte, at most size - 1 stored and always a zero;
    // returns the bytes stored plus one.
    virtual uint32_t ReadCString(char* buffer, uint32_t size);
    virtual uint32_t ReadWString(std::u16string& text);
    virtual std::u16string ReadWString();

    // The bytes written.
    virtual uint32_t WriteU8(uint8_t value);
    virtual uint32_t WriteU16(uint16_t value);
    virtual uint32_t WriteU32(uint32_t value);
    virtual uint32_t WriteU64(uint64_t value);
    virtual uint32_t WriteI32(int32_t value);
    virtual uint32_t WriteInt(int32_t value);
    virtual uint32_t WriteF32(float value);
    virtual uint32_t WriteBlock(const void* source, uint32_t count);
    // The characters, then CR LF.
    virtual uint32_t WriteLine(std::string_view line);
    virtual uint32_t WriteString(std::string_view text);
    // The characters, then one zero byte.
    virtual uint32_t WriteCString(const char* text);
    virtual uint32_t WriteWString(std::u16string_view text);

    // Origins: 0 from the start, 1 from the current position, 2 from the end.
    virtual int32_t SetPosition(int64_t offset, int32_t origin);
    virtual uint64_t Position() const;

    // The bytes between the position and the end; what a length read from
    // the stream is checked against before anything is reserved for it.
    uint64_t BytesLeft() const;

protected:
    // Bytes at the read position that the stream holds in memory already, so
    // that the line reader can scan them for the line end without a call per
    // byte; none by default. Consuming them goes through SkipBuffered, which
    // clears the failed flag as a read that delivered them would.
    virtual std::string_view BufferedBytes() const;
    virtual void SkipBuffered(uint32_t count);
    // Reads ahead into the memory that BufferedBytes shows, without touching
    // the failed flag; false when nothing came or the stream has no such
    // memory (the byte readers then take over and report the end).
    virtual bool FillBuffer();

    IIOStream() = default;
    IIOStream(const IIOStream&) = default;
    IIOStream& operator=(const IIOStream&) = default;

    bool open_ = false;
    bool failed_ = false;
    int32_t mode_ = 0;
};
