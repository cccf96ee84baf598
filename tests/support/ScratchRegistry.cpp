#include "ScratchRegistry.h"

#include "win32/layer.h"

#include <cstdlib>

namespace testsupport {
namespace {

void Restore(const char* name, bool had, const std::string& value)
{
    if (had) {
        setenv(name, value.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

ScratchRegistry::ScratchRegistry()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        savedConfig_ = config;
    }
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        hadData_ = true;
        savedData_ = data;
    }
    setenv("XDG_CONFIG_HOME", folder_.LinuxPath("config").c_str(), 1);
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    Reload();
}

ScratchRegistry::~ScratchRegistry()
{
    Restore("XDG_CONFIG_HOME", hadConfig_, savedConfig_);
    Restore("XDG_DATA_HOME", hadData_, savedData_);
    Reload();
}

void ScratchRegistry::Reload() { win32layer::ReloadRegistry(); }

}  // namespace testsupport
