// The older image class's loaders over arbitrary bytes: its own image file
// from a stream and from a file, picture bodies and TGA files. Whatever loads
// must hold exactly the pixels its size says and a list that fits it, and an
// image file that loads must save and load again to the same image.
#include "FuzzSupport.h"

#include "Common/settings/DebugSettings.h"
#include "Common/Grafik/image/Image.h"
#include "Common/io/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using fuzzsupport::Check;

void CheckLoaded(const Image& image, int result)
{
    if (result == 0) {
        Check(image.Depth() == 0 && image.Data() == nullptr && image.CompressList() == nullptr);
        return;
    }
    Check(image.DataSize() == 0 || image.Data() != nullptr);
    Check(image.CompressListFits());
}

bool SameImage(const Image& a, const Image& b)
{
    return a.Depth() == b.Depth() && a.Width() == b.Width() && a.Height() == b.Height() &&
           a.TransparentColor() == b.TransparentColor() && a.CompressListSize() == b.CompressListSize() &&
           (a.DataSize() == 0 || std::memcmp(a.Data(), b.Data(), a.DataSize()) == 0) &&
           (a.CompressListSize() == 0 || std::memcmp(a.CompressList(), b.CompressList(), a.CompressListSize()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("image_loaders-input");
    static const fuzzsupport::ScratchFile output("image_loaders-output");
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal

    MemoryStream stream(data, static_cast<uint32_t>(size), 1);
    Image fromStream;
    CheckLoaded(fromStream, fromStream.LoadFromStream(stream) ? 1 : 0);

    input.Write(data, size);

    Image fromFile;
    const int loaded = fromFile.Load(input.WindowsPath());
    CheckLoaded(fromFile, loaded);
    Check((loaded == 1) == (fromStream.Depth() != 0) && SameImage(fromFile, fromStream));
    if (loaded == 1) {
        Check(fromFile.Save(output.WindowsPath(), fromFile.CompressList() != nullptr, nullptr) == 1);
        Image again;
        Check(again.Load(output.WindowsPath()) == 1 && SameImage(again, fromFile));
    }

    Image picture;
    const uint8_t depth = size > 0 ? data[0] : 8;
    CheckLoaded(picture, picture.LoadBTN(input.WindowsPath(), depth));
    Image tga;
    CheckLoaded(tga, tga.LoadTGA(input.WindowsPath()));
    return 0;
}
