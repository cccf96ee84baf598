/*
 * Derives instance and force-driver GUIDs for SDL joysticks and maps an instance GUID back to the
 * SDL id now attached. A GUID holds an FNV-1a hash of the device name in Data1 and the device's
 * occurrence among same-named devices in Data2. An eight-byte tag in Data4 is all that tells
 * instance GUIDs from driver GUIDs. Find refreshes SDL and rebuilds the attached list on every
 * call.
 */
#include "JoystickGuid.h"

#include <cstring>
#include <map>
#include <utility>

namespace win32layer {
namespace {

GUID Tagged(const std::string& name, int occurrence, const char (&tag)[9])
{
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    GUID guid{};
    guid.Data1 = hash;
    guid.Data2 = static_cast<WORD>(occurrence);
    // Copies the tag's eight characters without its terminator; Data3 stays zero.
    std::memcpy(guid.Data4, tag, sizeof guid.Data4);
    return guid;
}

}  // namespace

GUID JoystickGuid::Instance(const std::string& name, int occurrence) { return Tagged(name, occurrence, "tarneljs"); }

GUID JoystickGuid::ForceDriver(const std::string& name, int occurrence) { return Tagged(name, occurrence, "tarnelff"); }

std::vector<JoystickGuid::Attached> JoystickGuid::AttachedJoysticks()
{
    SdlJoysticks::Refresh();
    std::vector<Attached> attached;
    std::map<std::string, int> seen;
    for (int index = 0; index < SdlJoysticks::Count(); ++index) {
        Attached joystick;
        if (!SdlJoysticks::Info(index, &joystick.info)) {
            continue;
        }
        // Devices are counted in SDL's order, so the first of a name gets 0 and the second 1.
        // Devices whose Info fails are neither listed nor counted.
        joystick.occurrence = seen[joystick.info.name]++;
        attached.push_back(std::move(joystick));
    }
    return attached;
}

bool JoystickGuid::Find(const GUID& instance, uint32_t* sdlId)
{
    for (const Attached& joystick : AttachedJoysticks()) {
        const GUID guid = Instance(joystick.info.name, joystick.occurrence);
        if (IsEqualGUID(guid, instance)) {
            *sdlId = joystick.info.id;
            return true;
        }
    }
    return false;
}

}  // namespace win32layer
