// The layer's registry file reader over arbitrary text. Whatever the bytes,
// the tree it reads is written as a clean file that reads back to the same
// text.
#include "FuzzSupport.h"

#include "platform/advapi32/RegistryFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzzsupport::Check;
using win32layer::RegistryFile;
using win32layer::RegistryStore;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    RegistryStore::Roots roots;
    RegistryStore::MakeRoots(roots);
    RegistryFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), roots);
    const std::string written = RegistryFile::Format(roots);

    RegistryStore::Roots again;
    RegistryStore::MakeRoots(again);
    Check(RegistryFile::Parse(written, again));
    Check(RegistryFile::Format(again) == written);
    return 0;
}
