// Points the layer's registry at a file of its own for as long as it lives:
// XDG_CONFIG_HOME and XDG_DATA_HOME name folders in a fresh temporary folder,
// and the layer reads the registry anew. Both are put back afterwards.
#pragma once

#include "EnvironmentVariable.h"
#include "TempFolder.h"

#include <optional>
#include <string>

namespace testsupport {

class ScratchRegistry {
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    // Holds "config" ($XDG_CONFIG_HOME) and "data" ($XDG_DATA_HOME).
    const TempFolder& Folder() const { return folder_; }
    std::string DataHome() const { return folder_.LinuxPath("data"); }
    // What a new process would see: the registry file read again.
    static void Reload();

private:
    TempFolder folder_;
    // Put back before the registry is read again.
    std::optional<EnvironmentVariable> config_;
    std::optional<EnvironmentVariable> data_;
};

}  // namespace testsupport
