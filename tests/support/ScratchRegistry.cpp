/*
 * Points both XDG variables into its folder and rereads the registry, then undoes both on
 * destruction.
 */
#include "ScratchRegistry.h"

#include "win32/layer.h"

namespace testsupport {

ScratchRegistry::ScratchRegistry()
{
    config_.emplace("XDG_CONFIG_HOME", folder_.LinuxPath("config").c_str());
    data_.emplace("XDG_DATA_HOME", DataHome().c_str());
    Reload();
}

ScratchRegistry::~ScratchRegistry()
{
    data_.reset();
    config_.reset();
    // The reread happens while folder_ still exists, since members are destroyed only after this
    // body.
    Reload();
}

void ScratchRegistry::Reload() { win32layer::ReloadRegistry(); }

}  // namespace testsupport
