// Files dropped from the desktop and the blocks behind HDROPs. Dropped paths
// of any bytes become Windows paths that pack and unpack unchanged; a block of
// any bytes is read within its size into names without NULs (a wide name
// may come out empty when none of its characters has a Latin-1 form).
#include "FuzzSupport.h"

#include "platform/shell32/DropFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzsupport::Check;
using win32layer::DropFiles;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Each line a path the desktop gives.
    std::vector<std::string> paths;
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string path;
        if (DropFiles::WindowsPathOf(bytes.substr(start, end - start), &path)) {
            Check(!path.empty() && path.find('\0') == std::string::npos);
            paths.push_back(path);
        }
        start = end + 1;
    }
    std::vector<std::string> unpacked;
    DROPFILES record{};
    Check(DropFiles::Unpack(DropFiles::Pack(paths, POINT{1, 2}, true), &unpacked, &record));
    Check(unpacked == paths && record.pt.x == 1 && record.pt.y == 2 && record.fNC == TRUE);

    // The bytes as a block.
    if (DropFiles::Unpack(bytes, &unpacked, &record)) {
        for (const std::string& name : unpacked) {
            Check(name.find('\0') == std::string::npos);
        }
    }
    return 0;
}
