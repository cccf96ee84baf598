// The settings store's binary and text readers over arbitrary bytes. Whatever
// the bytes, loading ends without holding more than the data could carry; a
// binary load that succeeds comes back the same through the binary form, and
// a text load gives keys without "=" or line ends.
#include "FuzzSupport.h"

#include "Common/settings/LocalRegistry.h"
#include "Common/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzsupport::Check;

ByteBuffer Stored(const LocalRegistry& store)
{
    MemoryStream out;
    Check(out.OpenForWrite(2));
    Check(store.Write(out));
    return out.ToByteBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    const uint32_t length = static_cast<uint32_t>(size);

    LocalRegistry binary;
    MemoryStream binaryStream(data, length, 1);
    if (binary.LoadBinary(binaryStream)) {
        const ByteBuffer stored = Stored(binary);
        MemoryStream again(stored, 1);
        LocalRegistry reloaded;
        Check(reloaded.LoadBinary(again));
        Check(Stored(reloaded) == stored);
    }
    Check(Stored(binary).Size() <= 4 + length);  // every entry stored was in the data

    LocalRegistry text;
    MemoryStream textStream(data, length, 1);
    Check(text.LoadText(textStream));
    const ByteBuffer stored = Stored(text);
    MemoryStream entries(stored, 1);
    const uint32_t count = entries.ReadU32();
    for (uint32_t i = 0; i < count; ++i) {
        const std::string key = entries.ReadString();
        entries.ReadString();
        Check(key.find('=') == std::string::npos && key.find('\n') == std::string::npos);
    }
    return 0;
}
