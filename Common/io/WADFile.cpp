/*
 * Reads a WAD archive's directory into a vector of entries plus a case-blind index, and serves
 * each entry as a memory stream. Open(fileName) and OpenFromMemory both end in Open(stream), which
 * skips the 23-byte header and hands over to ReadDirectory. Later, name_ decides which source
 * OpenEntry reads: a non-empty name means the archive's own file stream, an empty one means
 * memory_. File-backed entries are copied into entryBuffer_, which every handed-out stream shares
 * and each OpenEntry reuses. Memory-backed entries point straight into the caller's buffer.
 */
#include "Common/io/WADFile.h"

#include "Common/services/DebugLog.h"
#include "Common/io/StreamCount.h"
#include "Common/text/StringHelpers.h"

namespace {

// The least an entry of the directory takes: an empty name and three u32.
constexpr uint64_t kMinimumEntryBytes = 16;

// Sums in 64 bits so the end cannot wrap. Offset 4294967040 plus size 512 is 4294967552, which
// fails for a 1000-byte archive; a 32-bit sum would give 256 and pass. An entry ending exactly at
// the archive's end fits.
bool EntryFits(const WADEntry& entry, uint64_t archiveSize)
{
    return uint64_t{entry.offset} + entry.size <= archiveSize;
}

// Names that CompareNoCase holds equal have the same upper-cased form.
std::string IndexKey(const std::string& name)
{
    // Upper-cases byte by byte, so "readme.txt" and "ReadMe.TXT" both give the key "README.TXT".
    std::string key = name;
    for (char& c : key) {
        c = Osk::Strings::ToUpperChar(c);
    }
    return key;
}

}  // namespace

// Destruction runs the same clean-up as Reset.
WADFile::~WADFile() { Reset(); }

void WADFile::Reset()
{
    ClearDirectory();
    name_.clear();
    Close();
}

void WADFile::Close()
{
    // Qualified, so this override does not call itself.
    FileStream::Close();
    memory_.Close();
    entryBuffer_.Clear();
}

bool WADFile::Open(IIOStream& stream)
{
    // An archive opened from memory reads memory_ itself, whose contents must survive. The
    // directory is still emptied, by ReadDirectory.
    if (&stream != &memory_) {
        // The own file stream is left open: it may be `stream` itself.
        ClearDirectory();
        name_.clear();
        memory_.Close();
        entryBuffer_.Clear();
    }
    if (!stream.IsOpen()) {
        DebugLog("WADFile::Open stream is not good");
        return false;
    }
    // The header is read and dropped. A short read fails before the directory is read.
    uint8_t header[kHeaderSize];
    if (stream.ReadBlock(header, kHeaderSize) < kHeaderSize) {
        return false;
    }
    return ReadDirectory(stream);
}

void WADFile::ClearDirectory()
{
    directory_.clear();
    byName_.clear();
}

bool WADFile::ReadDirectory(IIOStream& stream)
{
    ClearDirectory();
    // The reads report nothing themselves; IsFailed after them tells whether the stream ran out.
    const uint32_t count = stream.ReadU32();
    if (stream.IsFailed()) {
        DebugLog("WADFile::Open The archive ends before its entry count");
        return false;
    }
    // For example, a count of 1,000,000 with 100 bytes left fails, since 100 / 16 = 6. This
    // happens before reserve can ask for a million entries.
    if (!CountFitsStream(stream, count, kMinimumEntryBytes)) {
        DebugLog("WADFile::Open Entry count %u exceeds the archive", count);
        return false;
    }
    directory_.reserve(count);
    byName_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        WADEntry entry;
        entry.name = stream.ReadString();
        entry.offset = stream.ReadU32();
        entry.size = stream.ReadU32();
        // The reserved u32 is read only to move past it.
        stream.ReadU32();
        // Checked once per entry, after all four reads. A partly read directory is never kept.
        if (stream.IsFailed()) {
            DebugLog("WADFile::Open The directory ends after %u of %u entries", i, count);
            ClearDirectory();
            return false;
        }
        // The index is i because the entry is appended right after, so every byName_ value
        // addresses directory_.
        byName_.emplace(IndexKey(entry.name), i);  // a later entry of the same name is never found
        directory_.push_back(std::move(entry));
    }
    return true;
}

bool WADFile::Open(const std::string& fileName)
{
    if (!FileStream::Open(fileName.c_str(), 1)) {
        return false;
    }
    // Reads the directory through this object's own file stream. Open(stream) clears name_ here,
    // so the name is stored only afterwards.
    if (!Open(static_cast<IIOStream&>(*this))) {
        FileStream::Close();
        return false;
    }
    // A non-empty name_ is what later makes OpenEntry read entries from the file.
    name_ = fileName;
    return true;
}

bool WADFile::OpenFromMemory(const ByteBuffer& buffer)
{
    name_.clear();
    if (!memory_.OpenForRead(buffer, 1)) {
        DebugLog("Memory open failed");
        return false;
    }
    if (!Open(memory_)) {
        DebugLog("open from stream");
        return false;
    }
    return true;
}

int32_t WADFile::FindEntry(const std::string& name) const
{
    // The name goes through the same upper-casing as the index, so any letter case finds the
    // entry.
    const auto found = byName_.find(IndexKey(name));
    return found == byName_.end() ? -1 : static_cast<int32_t>(found->second);
}

uint32_t WADFile::EntryOffset(const std::string& name) const
{
    const int32_t index = FindEntry(name);
    // An entry at offset 0 returns 0 too; FindEntry tells a miss apart.
    return index < 0 ? 0 : directory_[index].offset;
}

uint32_t WADFile::EntrySize(const std::string& name) const
{
    const int32_t index = FindEntry(name);
    return index < 0 ? 0 : directory_[index].size;
}

uint32_t WADFile::EntryOffset(uint32_t index) const { return index < directory_.size() ? directory_[index].offset : 0; }

uint32_t WADFile::EntrySize(uint32_t index) const { return index < directory_.size() ? directory_[index].size : 0; }

std::string WADFile::EntryName(uint32_t index) const
{
    return index < directory_.size() ? directory_[index].name : std::string();
}

uint32_t WADFile::TotalSize() const
{
    // The sum wraps modulo 2^32; two entries of 2147483648 bytes add up to 0.
    uint32_t total = 0;
    for (const WADEntry& entry : directory_) {
        total += entry.size;
    }
    return total;
}

MemoryStream WADFile::OpenEntry(uint32_t index)
{
    // Any stream that an earlier OpenEntry handed out from the file is void from here on, even
    // when this call fails.
    entryBuffer_.Resize(0);  // its storage serves the next entry
    if (index >= directory_.size()) {
        return MemoryStream();
    }
    const WADEntry& entry = directory_[index];
    if (!name_.empty()) {
        return OpenFileEntry(entry);
    }
    const uint8_t* archive = memory_.Data();
    // Null once memory_ is closed, as after a Close or an Open from another stream.
    if (archive == nullptr) {
        return MemoryStream();
    }
    if (!EntryFits(entry, memory_.Size())) {
        DebugLog("WADFile::OpenEntry Entry %s lies outside the archive", entry.name.c_str());
        return MemoryStream();
    }
    // No copy: the stream reads the caller's buffer directly.
    return MemoryStream(archive + entry.offset, entry.size, 1);
}

MemoryStream WADFile::OpenFileEntry(const WADEntry& entry)
{
    // The archive's file stays open between entries; after a Close, or when
    // the stream was reopened otherwise, it is opened again by name.
    if (!IsOpen() || !open_ || mode_ != 1) {
        FileStream::Close();
        if (!FileStream::Open(name_.c_str(), 1)) {
            return MemoryStream();
        }
    }
    // Checks against the file's size, in case the directory names bytes the file does not hold.
    if (!EntryFits(entry, Size())) {
        DebugLog("WADFile::OpenEntry Entry %s lies outside the archive", entry.name.c_str());
        return MemoryStream();
    }
    if (entry.size == 0) {
        // An empty buffer has no block, and a stream without one is not open:
        // an empty entry still reads as an open empty stream.
        static const uint8_t kNoBytes[1] = {};
        return MemoryStream(kNoBytes, 0, 1);
    }
    SetPosition(entry.offset, 0);
    entryBuffer_.Resize(entry.size);
    const uint32_t read = ReadBlock(entryBuffer_.Data(), entry.size);
    if (read != entry.size) {
        // A short read frees the buffer, so no partial entry is handed out.
        entryBuffer_.Clear();
        DebugLog("WADFile::OpenEntry Entry %s could not be read", entry.name.c_str());
        return MemoryStream();
    }
    return MemoryStream(static_cast<const ByteBuffer&>(entryBuffer_), 1);
}
