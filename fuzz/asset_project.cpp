// The asset loader over arbitrary project documents read from memory, loaded
// twice so that repeated names meet, then every query over the kinds and
// indexes read, with an object attached and released again.
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzAsset : public Vantor::Asset::XAsset {
public:
    bool Reset() override { return true; }
    void* Get(const std::string&) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    Vantor::Asset::XAssetLoader loader;
    loader.LoadAssetProjectText(text, size);
    loader.LoadAssetProjectText(text, size);

    FuzzAsset object;
    for (int kind = 0; kind <= 14; ++kind) {
        const int count = loader.AssetCount(kind);
        loader.AssetInfo(kind, -1);
        for (int index = -1; index <= count; ++index) {
            loader.SetAsset(kind, index, &object);
            loader.AssetByIndex(kind, index);
            loader.Asset(kind, loader.AssetName(kind, index));
            loader.AssetAttribute(kind, index, "Name");
            loader.AssetInfo(kind, index);
            loader.SetAsset(kind, index, nullptr);
        }
    }
    loader.ReleaseAll();
    return 0;
}
