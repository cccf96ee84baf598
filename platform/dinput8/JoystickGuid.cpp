#include "JoystickGuid.h"

#include "../sdl/SdlJoysticks.h"

#include <cstring>
#include <map>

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
    std::memcpy(guid.Data4, tag, sizeof guid.Data4);
    return guid;
}

}  // namespace

GUID JoystickGuid::Instance(const std::string& name, int occurrence) { return Tagged(name, occurrence, "tarneljs"); }

GUID JoystickGuid::ForceDriver(const std::string& name, int occurrence) { return Tagged(name, occurrence, "tarnelff"); }

bool JoystickGuid::Find(const GUID& instance, uint32_t* sdlId)
{
    SdlJoysticks::Refresh();
    std::map<std::string, int> seen;
    for (int index = 0; index < SdlJoysticks::Count(); ++index) {
        JoystickInfo info;
        if (!SdlJoysticks::Info(index, &info)) {
            continue;
        }
        const GUID guid = Instance(info.name, seen[info.name]++);
        if (std::memcmp(&guid, &instance, sizeof guid) == 0) {
            *sdlId = info.id;
            return true;
        }
    }
    return false;
}

}  // namespace win32layer
