// A WAD archive: many named files packed into one, read from a file or from
// a memory buffer. Entries are handed out as memory streams.
//
// Layout (little-endian): a 23-byte header that is not examined, u32 entry
// count, then per entry its name as a string (u32 length and the bytes),
// u32 offset from the start of the archive, u32 size and a reserved u32.
//
// The archive is itself a file stream: that is the file it was opened from.
// An archive opened from memory keeps no name and reads the caller's buffer,
// which must outlive the archive and the streams it hands out.
#pragma once

#include "Common/io/ByteBuffer.h"
#include "Common/io/FileStream.h"
#include "Common/io/MemoryStream.h"
#include "Common/io/WADEntry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class WADFile : public Osk::IO::FileStream {
public:
    static constexpr uint32_t kHeaderSize = 23;

    WADFile() = default;
    // A copy shares the archive's file and the caller's buffer.
    WADFile(const WADFile& other) = default;
    WADFile& operator=(const WADFile& other) = default;
    ~WADFile() override;

    // Empties the directory and the name, closes both streams and frees the
    // entry buffer.
    void Reset();
    // Reads the directory from `stream`. False for a stream that is not open,
    // a header shorter than 23 bytes, and a directory that does not fit in
    // the stream (then the directory is empty).
    bool Open(IIOStream& stream);
    // Opens the file for reading and reads its directory.
    bool Open(const std::string& fileName);
    using Osk::IO::FileStream::Open;
    // Reads the archive from `buffer` without copying it.
    bool OpenFromMemory(const ByteBuffer& buffer);
    // Closes both streams and frees the entry buffer; the directory and the
    // name stay, so entries of a file-backed archive still open.
    void Close() override;

    uint32_t EntryCount() const { return static_cast<uint32_t>(directory_.size()); }
    // The first entry whose name matches without regard to case, or -1.
    int32_t FindEntry(const std::string& name) const;
    // 0 for a name or an index without an entry.
    uint32_t EntryOffset(const std::string& name) const;
    uint32_t EntrySize(const std::string& name) const;
    uint32_t EntryOffset(uint32_t index) const;
    uint32_t EntrySize(uint32_t index) const;
    std::string EntryName(uint32_t index) const;
    // The sum of all entry sizes, in 32 bits.
    uint32_t TotalSize() const;

    // A read stream over the entry's bytes; unopened for a bad index, an
    // entry reaching past the end of the archive, or an archive whose data is
    // gone. For a file-backed archive the bytes are read into the entry
    // buffer, so the stream is valid until the next OpenEntry, Close or Reset.
    // The archive's file stays open for the next entry; after a Close it is
    // opened again by name.
    MemoryStream OpenEntry(uint32_t index);

private:
    bool ReadDirectory(IIOStream& stream);
    MemoryStream OpenFileEntry(const WADEntry& entry);
    void ClearDirectory();

    MemoryStream memory_;
    ByteBuffer entryBuffer_;
    std::string name_;
    std::vector<WADEntry> directory_;
    // Directory indices by upper-cased name, the first entry of each name:
    // the entry a case-blind scan in file order finds.
    std::unordered_map<std::string, uint32_t> byName_;
};
