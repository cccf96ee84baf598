// The PNG plug-in over arbitrary file contents: libpng's errors come back as
// a null result, and whatever loads is a sound pixel buffer with a mask of
// its size where the file had alpha.
#include "ImageFileInput.h"

#include "Common/Grafik/formats/FormatPNG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("input.png");
    const CFormatPNG format;
    input.Write(data, size);
    const std::unique_ptr<ImageSet> set(format.Load(input.WindowsPath()));
    if (set != nullptr) {
        fuzzsupport::CheckLoaded(*set);
    }
    return 0;
}
