/*
 * Keeps the process-wide lists of folders and mounted archives, and resolves a relative name
 * against them, folders first. A mounted archive's WADFile serves only to look up the entry.
 * OpenFile then opens a new file stream on the archive's path and positions it at the entry's
 * offset. The caller therefore gets a plain FileStream on the archive, not a copy of the entry.
 */
#include "Common/io/WADFileSystem.h"

#include "Common/services/DebugLog.h"

// Created on the first call and shared by every later one.
CWADFileSystem& CWADFileSystem::Instance()
{
    static CWADFileSystem fileSystem;
    return fileSystem;
}

void CWADFileSystem::AddFolder(const std::string& path) { folders_.push_back(path); }

bool CWADFileSystem::AddWAD(const std::string& path)
{
    for (const MountedWAD& mounted : archives_) {
        if (mounted.path == path) {
            return true;
        }
    }
    // The archive is opened in the node where it will stay. On failure the node is dropped again,
    // so archives_ holds only archives whose directory read.
    MountedWAD& mounted = archives_.emplace_back();
    if (!mounted.archive.Open(path)) {
        archives_.pop_back();
        return false;
    }
    mounted.path = path;
    return true;
}

void CWADFileSystem::RemoveWAD(const std::string& path)
{
    // Only the first match is erased; AddWAD never mounts the same path twice.
    for (auto mounted = archives_.begin(); mounted != archives_.end(); ++mounted) {
        if (mounted->path == path) {
            archives_.erase(mounted);
            return;
        }
    }
}

Osk::IO::FileStream CWADFileSystem::OpenFile(const std::string& path) const
{
    if (folders_.empty() && archives_.empty()) {
        DebugLog("CWADFileSystem::OpenFile  No Source given when trying to open %s\n", path.c_str());
        return Osk::IO::FileStream();
    }
    for (const std::string& folder : folders_) {
        std::string candidate = folder;
        // A separator is added only when missing. "data" and "a.txt" give "data\a.txt", and an
        // empty folder leaves the name as given.
        if (!candidate.empty() && candidate.back() != '\\') {
            candidate += '\\';
        }
        candidate += path;
        Osk::IO::FileStream file;
        // The first folder whose file opens wins, and no archive is consulted.
        if (file.Open(candidate.c_str(), 1)) {
            return file;
        }
    }
    for (const MountedWAD& mounted : archives_) {
        // The archive lookup ignores letter case.
        const int32_t index = mounted.archive.FindEntry(path);
        if (index >= 0) {
            return OpenArchiveEntry(mounted, static_cast<uint32_t>(index), path);
        }
    }
    DebugLog("CWADFileSystem::OpenFile  File not found %s\n", path.c_str());
    return Osk::IO::FileStream();
}

Osk::IO::FileStream CWADFileSystem::OpenArchiveEntry(const MountedWAD& mounted, uint32_t index,
                                                     const std::string& path) const
{
    Osk::IO::FileStream file;
    // Each call opens its own stream on the archive file. An unopened stream is returned when that
    // fails.
    if (!file.Open(mounted.path.c_str(), 1)) {
        return file;
    }
    const uint32_t offset = mounted.archive.EntryOffset(index);
    // Sums in 64 bits, as the archive's own check does, so an offset and size near 2^32 cannot
    // wrap past the test.
    if (uint64_t{offset} + mounted.archive.EntrySize(index) > file.Size()) {
        file.Close();
        DebugLog("CWADFileSystem::OpenFile  Entry %s lies outside %s", path.c_str(), mounted.path.c_str());
        return file;
    }
    file.SetPosition(offset, 0);
    return file;
}
