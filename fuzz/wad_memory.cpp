// The WAD archive reader over an arbitrary memory image. Whatever the
// directory claims, opening reads only the image, every entry that opens is
// a stream inside the image, and every name finds an entry of that name.
#include "FuzzSupport.h"

#include "Common/io/ByteBuffer.h"
#include "Common/text/CompareNoCase.h"
#include "Common/io/MemoryStream.h"
#include "Common/io/WADFile.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    const ByteBuffer image(data, static_cast<uint32_t>(size));
    WADFile wad;
    if (!wad.OpenFromMemory(image)) {
        Check(wad.EntryCount() == 0);
        return 0;
    }
    const uint8_t* const begin = image.DataConst();
    for (uint32_t i = 0; i < wad.EntryCount(); ++i) {
        const int32_t found = wad.FindEntry(wad.EntryName(i));
        Check(found >= 0 && static_cast<uint32_t>(found) <= i);
        Check(Osk::Strings::CompareNoCase(wad.EntryName(found), wad.EntryName(i)) == 0);

        MemoryStream entry = wad.OpenEntry(i);
        if (!entry.IsOpen()) {
            continue;
        }
        Check(entry.Size() == wad.EntrySize(i));
        Check(entry.Data() == begin + wad.EntryOffset(i));
        Check(entry.Data() + entry.Size() <= begin + image.Size());
        uint32_t sum = 0;
        for (uint8_t byte = entry.ReadU8(); !entry.IsFailed(); byte = entry.ReadU8()) {
            sum += byte;
        }
        (void)sum;
    }
    return 0;
}
