// The WAD archive reader over an arbitrary file, alone and mounted in a file
// system. Whatever the bytes, the file gives the directory and the entries
// that the same bytes in memory give, and the file system's stream for an
// entry starts with that entry's bytes.
#include "FuzzSupport.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "Common/io/WADFile.h"
#include "Common/io/WADFileSystem.h"
#include "Common/settings/DebugSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzsupport::Check;

std::string ReadAll(IIOStream& stream, uint32_t limit)
{
    std::string bytes;
    for (uint32_t i = 0; i < limit; ++i) {
        const uint8_t byte = stream.ReadU8();
        if (stream.IsFailed()) {
            break;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("wad_file-input");
    if (size > 1 << 20) {
        return 0;
    }
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal
    input.Write(data, size);

    const ByteBuffer image(data, static_cast<uint32_t>(size));
    WADFile inMemory;
    const bool memoryOpened = inMemory.OpenFromMemory(image);
    WADFile onDisk;
    Check(onDisk.Open(input.WindowsPath()) == memoryOpened);
    Check(onDisk.EntryCount() == inMemory.EntryCount());
    if (!memoryOpened) {
        return 0;
    }
    CWADFileSystem files;
    Check(files.AddWAD(input.WindowsPath()));
    for (uint32_t i = 0; i < inMemory.EntryCount(); ++i) {
        Check(onDisk.EntryName(i) == inMemory.EntryName(i));
        Check(onDisk.EntryOffset(i) == inMemory.EntryOffset(i) && onDisk.EntrySize(i) == inMemory.EntrySize(i));
        MemoryStream fromMemory = inMemory.OpenEntry(i);
        MemoryStream fromDisk = onDisk.OpenEntry(i);
        Check(fromDisk.IsOpen() == fromMemory.IsOpen());
        if (!fromMemory.IsOpen()) {
            continue;
        }
        const std::string bytes = ReadAll(fromMemory, inMemory.EntrySize(i));
        Check(ReadAll(fromDisk, onDisk.EntrySize(i)) == bytes);
        // The file system opens the first entry of that name.
        if (inMemory.FindEntry(inMemory.EntryName(i)) == static_cast<int32_t>(i)) {
            Osk::IO::FileStream mounted = files.OpenFile(inMemory.EntryName(i));
            Check(mounted.IsOpen());
            Check(ReadAll(mounted, inMemory.EntrySize(i)) == bytes);
        }
    }
    return 0;
}
