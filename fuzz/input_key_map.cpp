// The input service's key-map reader over arbitrary bytes. Whatever the bytes,
// loading ends with only entries that name a virtual key of a known device
// control; a load that succeeds saves a map that loads back to the same map.
#include "FuzzSupport.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "framework/input/XBasicInput.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

// Two devices with a few controls each, one virtual key per control.
class FuzzInput : public Vantor::XBasicInput {
public:
    FuzzInput()
    {
        vkeys_.assign(1, Vantor::VirtualKey(0));
        vkeyCount_ = 1;
        const char* const names[] = {"Keyboard", "Pad"};
        for (int device = 0; device < 2; ++device) {
            AddDevice(Vantor::InputDevice(names[device]));
            for (int control = 0; control < 3; ++control) {
                Vantor::VirtualKeyDef def(device, "Control", Vantor::VirtualKeyDef::kButton, control);
                def.firstVKey = vkeyCount_;
                Vantor::VirtualKey key(static_cast<int>(controls_.size()));
                key.deviceControl = AddDeviceControl(device, def);
                vkeys_.push_back(key);
                ++vkeyCount_;
            }
        }
    }
    void Update() override {}
    bool HasForceFeedback(int) const override { return false; }
    int ForceAxisCount(int) const override { return 0; }
    bool SetDeviceForce(int, int, int) override { return false; }
    const std::map<int, int>& Map() const { return keyMap_; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    FuzzInput input;
    MemoryStream in(data, static_cast<uint32_t>(size), 1);
    const bool loaded = input.LoadBindings(in);
    for (const auto& [entry, vkey] : input.Map()) {
        Check(vkey >= 1 && vkey < input.VKeyCount());
    }
    if (!loaded) {
        Check(input.Map().empty());
        return 0;
    }
    const std::map<int, int> first = input.Map();
    ByteBuffer saved;
    MemoryStream out(saved, 2);
    Check(input.SaveBindings(out));
    MemoryStream back(saved, 1);
    Check(input.LoadBindings(back));
    Check(input.Map() == first);
    return 0;
}
