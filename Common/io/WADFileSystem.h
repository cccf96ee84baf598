// A process-wide source of files: a name is looked up first in a list of
// folders and then in a list of mounted WAD archives, each in the order
// added. Nothing is checked when a folder is added; an archive is mounted
// only when its directory reads.
#pragma once

#include "Common/io/FileStream.h"
#include "Common/io/WADFile.h"

#include <list>
#include <string>
#include <vector>

class CWADFileSystem {
public:
    CWADFileSystem() = default;
    CWADFileSystem(const CWADFileSystem&) = delete;
    CWADFileSystem& operator=(const CWADFileSystem&) = delete;

    static CWADFileSystem& Instance();

    void AddFolder(const std::string& path);
    // True at once when this path (letter case counts) is mounted already.
    bool AddWAD(const std::string& path);
    void RemoveWAD(const std::string& path);

    // The file `path` below the first folder that has it, else a read stream
    // on the first archive holding the entry, positioned at the entry's
    // bytes (reading past the entry reads on into the archive). Unopened,
    // with a debug line, when no source has it.
    Osk::IO::FileStream OpenFile(const std::string& path) const;

private:
    struct MountedWAD {
        WADFile archive;
        std::string path;
    };

    Osk::IO::FileStream OpenArchiveEntry(const MountedWAD& mounted, uint32_t index, const std::string& path) const;

    // A list, so that an archive never moves: copies of a WADFile share its
    // file, and a moved-from copy would close it.
    std::list<MountedWAD> archives_;
    std::vector<std::string> folders_;
};
