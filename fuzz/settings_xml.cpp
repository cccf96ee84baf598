// The settings store's XML reader over arbitrary documents. Whatever the
// bytes, a load that succeeds holds only keys the store can write again. (What
// it writes need not read back the same: element names may hold dots, which
// split a key into elements, or text that reads as attributes.)
#include "FuzzSupport.h"

#include "Common/settings/DebugSettings.h"
#include "Common/settings/LocalRegistry.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("settings_xml-input");
    static const fuzzsupport::ScratchFile copy("settings_xml-copy");
    if (size > 1 << 20) {
        return 0;
    }
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal
    input.Write(data, size);

    LocalRegistry store;
    if (!store.LoadXML(input.WindowsPath())) {
        return 0;
    }
    Check(store.SaveXML(copy.WindowsPath()));
    return 0;
}
