// The image-format manager's dispatch over arbitrary files: the first format
// that takes the file loads it, as pixels alone and as a set. Whatever the
// bytes, a load names the format that made it, the pixels and the set agree,
// and the first frame of the set is a sound pixel buffer.
#include "ImageFileInput.h"

#include "Common/Grafik/formats/FormatBMP.h"
#include "Common/Grafik/formats/FormatIGF.h"
#include "Common/Grafik/formats/FormatPNG.h"
#include "Common/Grafik/formats/FormatTGA.h"
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/settings/DebugSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using fuzzsupport::Check;

// Each plug-in registers from a static object of its own file; naming the
// classes links those files into this program.
bool EveryFormatLinked()
{
    return CFormatBMP().Description() != nullptr && CFormatIGF().Description() != nullptr &&
           CFormatPNG().Description() != nullptr && CFormatTGA().Description() != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool linked = EveryFormatLinked();
    static const fuzzsupport::ScratchFile input("image_formats-input");
    Check(linked);
    if (size > 1 << 20) {
        return 0;
    }
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal
    input.Write(data, size);
    const ImageFormatManager& manager = *GetImageFormatManager();

    const CAbstractFormatInterface* dataFormat = nullptr;
    const std::unique_ptr<Osk::Graphic::ImageData> image(manager.LoadData(input.WindowsPath(), &dataFormat));
    const CAbstractFormatInterface* setFormat = nullptr;
    const std::unique_ptr<ImageSet> set(manager.LoadSet(input.WindowsPath(), &setFormat));
    Check((image != nullptr) == (set != nullptr));
    Check(dataFormat == setFormat);
    if (set == nullptr) {
        return 0;
    }
    Check(setFormat != nullptr);
    const Osk::Graphic::ImageData* first = fuzzsupport::CheckLoaded(*set);
    Check(fuzzsupport::SameRows(*first, *image));
    return 0;
}
