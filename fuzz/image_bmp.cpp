// The BMP plug-in over arbitrary file contents: whatever loads is a sound
// pixel buffer, and the plug-in's own writer stores it so that it reads back
// with the same rows.
#include "ImageFileInput.h"

#include "Common/Grafik/formats/FormatBMP.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("input.bmp");
    static const fuzzsupport::ScratchFile copy("copy.bmp");
    const CFormatBMP format;
    input.Write(data, size);
    format.IsFileOfType(input.WindowsPath());
    const std::unique_ptr<ImageSet> set(format.Load(input.WindowsPath()));
    if (set != nullptr) {
        fuzzsupport::CheckRoundTrip(format, *fuzzsupport::CheckLoaded(*set), copy);
    }
    return 0;
}
