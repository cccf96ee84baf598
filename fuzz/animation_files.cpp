// The animation file and ANI list readers over arbitrary bytes. Whatever
// loads holds frames with pixels of a positive size, the file and the stream
// reader agree, and a loaded animation file saves and loads again to the same
// frames.
#include "FuzzSupport.h"

#include "Common/settings/DebugSettings.h"
#include "Common/Grafik/image/Animation.h"
#include "Common/Grafik/image/Image.h"
#include "Common/io/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using fuzzsupport::Check;

void CheckLoaded(const Animation& animation, int result)
{
    if (result == 0) {
        Check(animation.FrameCount() == 0);
        return;
    }
    for (uint32_t i = 0; i < animation.FrameCount(); ++i) {
        const Image* image = animation.FrameImage(i);
        Check(image != nullptr && image->Width() > 0 && image->Height() > 0 && image->Data() != nullptr);
    }
}

bool SameFrames(const Animation& a, const Animation& b)
{
    if (a.FrameCount() != b.FrameCount() || a.Flags() != b.Flags()) {
        return false;
    }
    for (uint32_t i = 0; i < a.FrameCount(); ++i) {
        const Image& x = *a.FrameImage(i);
        const Image& y = *b.FrameImage(i);
        if (x.Depth() != y.Depth() || x.Width() != y.Width() || x.Height() != y.Height() ||
            x.TransparentColor() != y.TransparentColor() || std::memcmp(x.Data(), y.Data(), x.DataSize()) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("animation_files-input");
    static const fuzzsupport::ScratchFile output("animation_files-output");
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal

    input.Write(data, size);

    Animation fromFile;
    const int loaded = fromFile.Load(input.WindowsPath());
    CheckLoaded(fromFile, loaded);
    MemoryStream stream(data, static_cast<uint32_t>(size), 1);
    Animation fromStream;
    Check(fromStream.LoadFromStream(stream) == (loaded == 1) && SameFrames(fromFile, fromStream));
    if (loaded == 1) {
        // Loaded frames share the header's depth, so they always save.
        Check(fromFile.Save(output.WindowsPath()) == 1);
        Animation again;
        Check(again.Load(output.WindowsPath()) == 1 && SameFrames(again, fromFile));
    }

    Animation list;
    const uint8_t depth = size > 0 ? data[size - 1] : 8;
    CheckLoaded(list, list.LoadAni(input.WindowsPath(), depth));
    return 0;
}
