#include "Common/io/WADFile.h"

#include "Common/text/CompareNoCase.h"
#include "Common/services/DebugLog.h"
#include "Common/io/StreamCount.h"

namespace {

// The least an entry of the directory takes: an empty name and three u32.
constexpr uint64_t kMinimumEntryBytes = 16;

bool EntryFits(const WADEntry& entry, uint64_t archiveSize)
{
    return uint64_t{entry.offset} + entry.size <= archiveSize;
}

}  // namespace

WADFile::~WADFile() { Reset(); }

void WADFile::Reset()
{
    directory_.clear();
    name_.clear();
    Close();
}

void WADFile::Close()
{
    FileStream::Close();
    memory_.Close();
    entryBuffer_.Clear();
}

bool WADFile::Open(IIOStream& stream)
{
    if (&stream != &memory_) {
        // The own file stream is left open: it may be `stream` itself.
        directory_.clear();
        name_.clear();
        memory_.Close();
        entryBuffer_.Clear();
    }
    if (!stream.IsOpen()) {
        DebugLog("WADFile::Open stream is not good");
        return false;
    }
    uint8_t header[kHeaderSize];
    if (stream.ReadBlock(header, kHeaderSize) < kHeaderSize) {
        return false;
    }
    return ReadDirectory(stream);
}

bool WADFile::ReadDirectory(IIOStream& stream)
{
    directory_.clear();
    const uint32_t count = stream.ReadU32();
    if (stream.IsFailed()) {
        DebugLog("WADFile::Open The archive ends before its entry count");
        return false;
    }
    if (!CountFitsStream(stream, count, kMinimumEntryBytes)) {
        DebugLog("WADFile::Open Entry count %u exceeds the archive", count);
        return false;
    }
    directory_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        WADEntry entry;
        entry.name = stream.ReadString();
        entry.offset = stream.ReadU32();
        entry.size = stream.ReadU32();
        stream.ReadU32();
        if (stream.IsFailed()) {
            DebugLog("WADFile::Open The directory ends after %u of %u entries", i, count);
            directory_.clear();
            return false;
        }
        directory_.push_back(std::move(entry));
    }
    return true;
}

bool WADFile::Open(const std::string& fileName)
{
    if (!FileStream::Open(fileName.c_str(), 1)) {
        return false;
    }
    if (!Open(static_cast<IIOStream&>(*this))) {
        FileStream::Close();
        return false;
    }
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
    for (size_t i = 0; i < directory_.size(); ++i) {
        if (Osk::Strings::CompareNoCase(directory_[i].name, name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

uint32_t WADFile::EntryOffset(const std::string& name) const
{
    const int32_t index = FindEntry(name);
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
    uint32_t total = 0;
    for (const WADEntry& entry : directory_) {
        total += entry.size;
    }
    return total;
}

MemoryStream WADFile::OpenEntry(uint32_t index)
{
    entryBuffer_.Clear();
    if (index >= directory_.size()) {
        return MemoryStream();
    }
    const WADEntry& entry = directory_[index];
    if (!name_.empty()) {
        return OpenFileEntry(entry);
    }
    const uint8_t* archive = memory_.Data();
    if (archive == nullptr) {
        return MemoryStream();
    }
    if (!EntryFits(entry, memory_.Size())) {
        DebugLog("WADFile::OpenEntry Entry %s lies outside the archive", entry.name.c_str());
        return MemoryStream();
    }
    return MemoryStream(archive + entry.offset, entry.size, 1);
}

MemoryStream WADFile::OpenFileEntry(const WADEntry& entry)
{
    // The file is read by name each time; a handle still open from Open would
    // refuse that.
    FileStream::Close();
    if (!FileStream::Open(name_.c_str(), 1)) {
        return MemoryStream();
    }
    if (!EntryFits(entry, Size())) {
        FileStream::Close();
        DebugLog("WADFile::OpenEntry Entry %s lies outside the archive", entry.name.c_str());
        return MemoryStream();
    }
    if (entry.size == 0) {
        // An empty buffer has no block, and a stream without one is not open:
        // an empty entry still reads as an open empty stream.
        static const uint8_t kNoBytes[1] = {};
        FileStream::Close();
        return MemoryStream(kNoBytes, 0, 1);
    }
    SetPosition(entry.offset, 0);
    entryBuffer_.Resize(entry.size);
    const uint32_t read = ReadBlock(entryBuffer_.Data(), entry.size);
    FileStream::Close();
    if (read != entry.size) {
        entryBuffer_.Clear();
        DebugLog("WADFile::OpenEntry Entry %s could not be read", entry.name.c_str());
        return MemoryStream();
    }
    return MemoryStream(static_cast<const ByteBuffer&>(entryBuffer_), 1);
}
