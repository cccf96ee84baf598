// The framework's configuration reader over arbitrary bytes. Whatever the
// bytes, loading ends without holding more bindings than the data could
// carry, with volumes of at most 100 and a display mode the renderer can
// take; a load that succeeds saves a chunk that loads and saves again to the
// same bytes.
#include "FuzzSupport.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "framework/app/Framework.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

class FuzzFramework : public Osk::Gamebase::Framework {
public:
    bool LoadRenderer(const char*) override { return false; }
};

ByteBuffer Saved(FuzzFramework& framework)
{
    ByteBuffer bytes;
    MemoryStream out(bytes, 2);
    Check(framework.SaveSettings(out));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    FuzzFramework framework;
    framework.Frame().displayMode.Set(800, 600, 6, false);
    MemoryStream in(data, static_cast<uint32_t>(size), 1);
    const bool loaded = framework.LoadSettings(in);
    Check(framework.Bindings().size() <= size / 8);
    Check(framework.EffectVolume() <= 100 && framework.MusicVolume() <= 100);
    const DisplayMode& mode = framework.Frame().displayMode;
    Check(mode.width > 0 && mode.width <= 16384 && mode.height > 0 && mode.height <= 16384);
    if (!loaded) {
        Check(framework.Bindings().empty());
        return 0;
    }
    const ByteBuffer first = Saved(framework);
    FuzzFramework again;
    MemoryStream reread(first, 1);
    Check(again.LoadSettings(reread));
    Check(Saved(again) == first);
    return 0;
}
