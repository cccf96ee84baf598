// The animation file and ANI list readers over arbitrary bytes. Whatever
// loads holds frames with pixels of a positive size, the file and the stream
// reader agree, and a loaded animation file saves and loads again to the same
// frames.
#include "Common/DebugSettings.h"
#include "Common/Grafik/Animation.h"
#include "Common/Grafik/Image.h"
#include "Common/MemoryStream.h"
#include "win32/layer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct ScratchFiles {
    ScratchFiles()
    {
        char pattern[] = "/tmp/tarnel-fuzz-animation-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder = pattern;
        input = win32layer::ToWindowsPath(folder + "/input");
        output = win32layer::ToWindowsPath(folder + "/output");
    }
    ~ScratchFiles()
    {
        unlink((folder + "/input").c_str());
        unlink((folder + "/output").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
    std::string input;
    std::string output;
};

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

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
    static ScratchFiles files;
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal

    const int fd = open((files.folder + "/input").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Check(fd >= 0 && write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);

    Animation fromFile;
    const int loaded = fromFile.Load(files.input.c_str());
    CheckLoaded(fromFile, loaded);
    MemoryStream stream(data, static_cast<uint32_t>(size), 1);
    Animation fromStream;
    Check(fromStream.LoadFromStream(stream) == (loaded == 1) && SameFrames(fromFile, fromStream));
    if (loaded == 1) {
        // Loaded frames share the header's depth, so they always save.
        Check(fromFile.Save(files.output.c_str()) == 1);
        Animation again;
        Check(again.Load(files.output.c_str()) == 1 && SameFrames(again, fromFile));
    }

    Animation list;
    const uint8_t depth = size > 0 ? data[size - 1] : 8;
    CheckLoaded(list, list.LoadAni(files.input.c_str(), depth));
    return 0;
}
