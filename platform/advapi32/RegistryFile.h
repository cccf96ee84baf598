// The per-user registry file: its text form, the lock that lets one process
// at a time save, the replacement through a temporary file flushed to disk,
// and numbered copies of files that do not read cleanly.
//
// The text is a header line, then "key <root>\<name>..." lines each followed
// by the "value :<name> <type> :<hex bytes>" lines of that key, then an "end"
// line, so that a file cut short is told from a whole one. Files of the first
// version have no end line.
#pragma once

#include "RegistryStore.h"

#include <string>
#include <string_view>

namespace win32layer {

class RegistryFile {
public:
    explicit RegistryFile(std::string path);
    ~RegistryFile();  // releases the lock
    RegistryFile(const RegistryFile&) = delete;
    RegistryFile& operator=(const RegistryFile&) = delete;

    // Fills the (fresh) roots from the file; a missing file is an empty one.
    // A file that does not read cleanly keeps its good lines and is copied
    // to "registry.bad" (then "registry.bad.2" ...) unless a copy of the same
    // bytes exists.
    void Read(RegistryStore::Roots& roots) const;
    // Waits for the lock shared by all processes; ERROR_SUCCESS or why not.
    DWORD TakeLock();
    // Writes the text to "registry.new-<pid>", flushes it to disk, renames it
    // over the file and flushes the folder. ERROR_SUCCESS or the failure.
    DWORD Replace(const std::string& text) const;
    // Temporary files of processes that are gone: left by a save that was cut off.
    void RemoveStaleTemporaries() const;

    // False when any line (or the end line) is not as the writer writes it.
    static bool Parse(std::string_view text, RegistryStore::Roots& roots);
    static std::string Format(const RegistryStore::Roots& roots);

private:
    void KeepDamagedCopy(const std::string& text) const;
    std::string Folder() const;

    std::string path_;
    int lockFd_ = -1;
};

}  // namespace win32layer
