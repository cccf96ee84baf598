// The XML reader over arbitrary memory documents, in both modes (the first
// byte's low bit selects schema mode), then the writer over what was read and
// a second read of the written text.
#include "Common/XML.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Includes are read relative to the working folder: an empty folder of its own
// keeps them from reading anything but what the inputs themselves name.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/fuzz-xml-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
        std::abort();
    }
    return 0;
}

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
