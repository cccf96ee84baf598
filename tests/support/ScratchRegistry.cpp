#include "ScratchRegistry.h"

#include "win32/layer.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

ScratchRegistry::ScratchRegistry()
{
    char pattern[] = "/tmp/registry-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        folder_ = pattern;
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        savedConfig_ = config;
    }
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        hadData_ = true;
        savedData_ = data;
    }
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    Reload();
}

ScratchRegistry::~ScratchRegistry()
{
    if (hadConfig_) {
        setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    if (hadData_) {
        setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    Reload();
    if (!folder_.empty() && std::system(("rm -rf '" + folder_ + "'").c_str()) != 0) {
        std::fprintf(stderr, "could not remove %s\n", folder_.c_str());
    }
}

void ScratchRegistry::Reload()
{
    win32layer::ReloadRegistry();
}

}  // namespace testsupport
