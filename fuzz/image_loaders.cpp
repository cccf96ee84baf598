// The older image class's loaders over arbitrary bytes: its own image file
// from a stream and from a file, picture bodies and TGA files. Whatever loads
// must hold exactly the pixels its size says and a list that fits it, and an
// image file that loads must save and load again to the same image.
#include "Common/DebugSettings.h"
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
        char pattern[] = "/tmp/tarnel-fuzz-image-XXXXXX";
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
    static ScratchFiles files;
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal

    MemoryStream stream(data, static_cast<uint32_t>(size), 1);
    Image fromStream;
    CheckLoaded(fromStream, fromStream.LoadFromStream(stream) ? 1 : 0);

    const int fd = open((files.folder + "/input").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Check(fd >= 0 && write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);

    Image fromFile;
    const int loaded = fromFile.Load(files.input.c_str());
    CheckLoaded(fromFile, loaded);
    Check((loaded == 1) == (fromStream.Depth() != 0) && SameImage(fromFile, fromStream));
    if (loaded == 1) {
        Check(fromFile.Save(files.output.c_str(), fromFile.CompressList() != nullptr, nullptr) == 1);
        Image again;
        Check(again.Load(files.output.c_str()) == 1 && SameImage(again, fromFile));
    }

    Image picture;
    const uint8_t depth = size > 0 ? data[0] : 8;
    CheckLoaded(picture, picture.LoadBTN(files.input.c_str(), depth));
    Image tga;
    CheckLoaded(tga, tga.LoadTGA(files.input.c_str()));
    return 0;
}
