// The framework's asset kinds built from arbitrary project documents read
// from memory, then every lookup over the names and indexes read, and the
// release, after which no object may be left attached.
#include "FuzzSupport.h"

#include "Common/services/Environment.h"
#include "framework/app/Framework.h"
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzsupport::Check;
using Vantor::Asset::XAssetLoader;

// A framework whose LoadRenderer refuses every request; the checks below use only its registry and
// asset members.
class FuzzFramework : public Osk::Gamebase::Framework {
public:
    bool LoadRenderer(const char*) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 1 MiB (1 << 20 bytes) are skipped.
    if (size > 1 << 20) {
        return 0;
    }
    XAssetLoader& loader = XAssetLoader::Instance();
    Osk::Service::Environment& environment = Osk::Service::Environment::Instance();
    FuzzFramework framework;
    // The framework is registered through its LocalRegistry base for this run only; the service is
    // removed before returning, so no later run finds a pointer to this destroyed local.
    environment.SetService("GlobalRegistry", static_cast<LocalRegistry*>(&framework));
    loader.LoadAssetProjectText(reinterpret_cast<const char*>(data), size);
    Check(framework.LoadAssets());
    // Each animation the framework holds comes from one kind 3 asset that was read.
    Check(framework.Animations().size() == static_cast<size_t>(loader.AssetCount(3)));

    // Indexes run from -1 to the count inclusive, so one index below and one above the valid range
    // are looked up as well.
    for (int i = -1; i <= loader.AssetCount(12); ++i) {
        const std::string name = loader.AssetName(12, i);
        const int count = framework.ParameterListCount(name);
        for (int k = -1; k <= count; ++k) {
            framework.ParameterList(name, k);
        }
        // The name is also used as a list name within itself.
        framework.ParameterList(name, name);
    }
    for (int i = -1; i <= loader.AssetCount(13); ++i) {
        const std::string name = loader.AssetName(13, i);
        const int count = framework.ValueTableCount(name);
        for (int k = -1; k <= count; ++k) {
            framework.ValueListAsInt(name, k);
        }
    }
    // Each layered map is looked up both through its name and by its index.
    for (int i = -1; i <= framework.LayeredMapCount(); ++i) {
        framework.LayeredMapFile(framework.LayeredMapName(i));
        framework.LayeredMapFile(i);
    }
    // Every index from 0 to count - 1 of each kind must give an asset.
    for (int kind : {3, 8, 10, 11, 12, 13}) {
        for (int i = 0; i < loader.AssetCount(kind); ++i) {
            Vantor::Asset::XAsset* const asset = loader.AssetByIndex(kind, i);
            Check(asset != nullptr);
            asset->Get("Spline");
            asset->Get("AnimationID");
            asset->Reset();
        }
    }

    framework.ReleaseAssets();
    // Releasing must empty kind 3 and leave no "AssetLoader" service attached.
    Check(loader.AssetCount(3) == 0 && environment.GetService("AssetLoader") == nullptr);
    environment.RemoveService("GlobalRegistry");
    return 0;
}
