// The XML reader over streams that start with the UTF-16 mark: the input is
// UTF-16LE text after the mark, as a stream would deliver it. Whatever the
// bytes, the document read is the one its Latin-1 form reads to.
#include "FuzzSupport.h"

#include "Common/io/MemoryStream.h"
#include "Common/text/Convert.h"
#include "Common/xml/XML.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    std::vector<uint8_t> marked = {0xFF, 0xFE};
    marked.insert(marked.end(), data, data + size);
    MemoryStream stream(marked.data(), static_cast<uint32_t>(marked.size()), 1);
    Osk::Strings::XML wide;
    const bool loaded = wide.Load(stream);

    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::string narrow = Convert::ToString(units);
    Osk::Strings::XML latin1;
    Check(latin1.LoadFromMemory(narrow.data(), narrow.size()) == loaded);
    Check(wide.ToString(2) == latin1.ToString(2));
    return 0;
}
