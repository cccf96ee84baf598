// The XML reader over arbitrary memory documents, in both modes (the first
// byte's low bit selects schema mode), then the writer over what was read and
// a second read of the written text. Includes named by an input are read
// relative to the working folder, below which they must stay.
#include "Common/xml/XML.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool schema = size > 0 && (data[0] & 1) != 0;
    Osk::Strings::XML document(schema);
    document.LoadFromMemory(reinterpret_cast<const char*>(data), size);

    const std::string text = document.ToString(2);
    Osk::Strings::XML reread;
    reread.LoadFromMemory(text.data(), text.size());

    if (const Osk::Strings::XMLElement* first = document.FirstElement()) {
        delete Osk::Strings::XML::CreateElement(first->Type());
        document.FindByType(first->Type());
    }
    const Osk::Strings::XML copy(document);
    return 0;
}
