// The palette readers over arbitrary files: the palette file with its header
// and the headerless PAL file. Whatever the bytes, a palette that loads has
// 256 entries, the entries of a PAL file are its first bytes (black where it
// ends early), and a loaded palette saves and loads back the same.
#include "FuzzSupport.h"

#include "Common/Grafik/image/Palette.h"
#include "Common/settings/DebugSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using fuzzsupport::Check;

constexpr size_t kEntryBytes = 768;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("palette_files-input");
    static const fuzzsupport::ScratchFile copy("palette_files-copy");
    if (size > 1 << 16) {
        return 0;
    }
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal
    input.Write(data, size);

    Palette pal;
    Check(pal.LoadPAL(input.WindowsPath()));
    Check(pal.Entries() == 256);
    uint8_t expected[kEntryBytes] = {};
    std::memcpy(expected, data, std::min(size, kEntryBytes));
    Check(std::memcmp(pal.Data(), expected, kEntryBytes) == 0);

    Palette file;
    if (file.Load(input.WindowsPath())) {
        Check(file.Entries() == 256);
        Check(file.Save(copy.WindowsPath()));
        Palette again;
        Check(again.Load(copy.WindowsPath()) && again == file);
    }
    return 0;
}
