/*
 * Keeps the registry tree in memory as four root keys, built on first use, filled from the
 * registry file and then seeded with shell-folder values taken from the XDG folders. Record turns
 * a change to a key into a RegistryChange holding the root index and the name path, and queues it
 * in pending_. Save takes the file lock, rereads the file into a fresh tree, replays the queued
 * changes on it in order, seeds again and replaces the file. Key and value names compare without
 * case through FoldUnit. ReloadRegistry drops the roots and the queue under the store's mutex, so
 * the next RootKey reads the file again.
 */
#include "RegistryStore.h"

#include "RegistryFile.h"
#include "win32/layer.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace win32layer {
namespace {

constexpr const char* kRootNames[RegistryStore::kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                               "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr const char16_t* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

char16_t FoldUnit(char16_t unit)
{
    // Only units below 0x100 go through FoldCase, as one byte. The cast back through unsigned char
    // keeps 0xE9 as 0x00E9 rather than sign-extending it. Any higher unit is compared as it is.
    return unit < 0x100 ? static_cast<unsigned char>(FoldCase(static_cast<char>(unit))) : unit;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // HOME counts only when it is absolute; otherwise the password entry's folder is used, and "/"
    // when there is none.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// An XDG base folder: the variable when it holds an absolute path, otherwise
// the default below the home folder. No trailing slash.
std::string XdgFolder(const char* variable, const char* defaultBelowHome)
{
    const char* value = std::getenv(variable);
    std::string folder = (value != nullptr && value[0] == '/') ? value : HomeFolder() + "/" + defaultBelowHome;
    // Trailing slashes are dropped but a lone "/" stays, so "/home/u/.config/" becomes
    // "/home/u/.config".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The first folder of $XDG_DATA_DIRS, default /usr/local/share.
std::string SystemDataFolder()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
    // Only the text before the first colon is kept, so "/usr/share:/opt/share" gives "/usr/share";
    // an unset, empty or relative first entry falls back to the default.
    std::string first = value != nullptr ? std::string(value).substr(0, std::string(value).find(':')) : "";
    if (first.empty() || first[0] != '/') {
        first = "/usr/local/share";
    }
    while (first.size() > 1 && first.back() == '/') {
        first.pop_back();
    }
    return first;
}

void MakeFolders(const std::string& path)
{
    // The search starts at index 1 to skip the leading slash. For "/a/b/c" this makes "/a", then
    // "/a/b", and last the whole path, since substr to npos takes it all. mkdir failures, such as
    // a folder that already exists, are ignored.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) {
            break;
        }
    }
}

void SetFolderValue(RegistryKey& key, const char16_t* name, const std::string& linuxFolder)
{
    RegistryValue value;
    value.name = name;
    value.type = REG_SZ;
    // The path is stored as REG_SZ data: UTF-16 little-endian, low byte first (u'C' gives 0x43
    // 0x00), followed by a two-byte terminator.
    for (char16_t unit : Latin1ToUtf16(ToWindowsPath(linuxFolder))) {
        value.data.push_back(static_cast<BYTE>(unit & 0xFF));
        value.data.push_back(static_cast<BYTE>(unit >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    key.SetValue(std::move(value));
}

std::shared_ptr<RegistryKey> KeyCreated(const std::shared_ptr<RegistryKey>& root, std::u16string_view path)
{
    std::shared_ptr<RegistryKey> key = root;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'\\') {
            // Each backslash-separated part is found or created in turn. The key of the last part
            // is returned.
            key = key->AddSubKey(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return key;
}

// The key at `names` below `key`, or null when one of them is missing.
std::shared_ptr<RegistryKey> KeyFound(std::shared_ptr<RegistryKey> key, const std::vector<std::u16string>& names,
                                      size_t count)
{
    // The walk stops at the first missing name and leaves null. Passing count as one less than
    // names.size() yields the parent of the last name.
    for (size_t i = 0; i < count && key != nullptr; ++i) {
        key = key->FindSubKey(names[i]);
    }
    return key;
}

// One change of this process on a tree read from the file. A key deleted
// here that another process has given sub-keys meanwhile stays, as a key with
// sub-keys cannot be deleted.
void Apply(const RegistryChange& change, RegistryStore::Roots& roots)
{
    std::shared_ptr<RegistryKey> key = roots[change.root];
    switch (change.kind) {
    case RegistryChange::kKeyCreated:
    case RegistryChange::kValueSet:
        for (const std::u16string& name : change.path) {
            // Every missing key on the path is created, so setting a value on a key another
            // process has deleted brings that key back.
            key = key->AddSubKey(name);
        }
        if (change.kind == RegistryChange::kValueSet) {
            key->SetValue(change.value);
        }
        break;
    case RegistryChange::kValueDeleted:
        if ((key = KeyFound(key, change.path, change.path.size())) != nullptr) {
            key->DeleteValue(change.value.name);
        }
        break;
    case RegistryChange::kKeyDeleted:
        // An empty path names a root itself, and a root is never deleted.
        if (change.path.empty() || (key = KeyFound(key, change.path, change.path.size() - 1)) == nullptr) {
            break;
        }
        for (auto sub = key->subKeys.begin(); sub != key->subKeys.end(); ++sub) {
            if (NamesEqual((*sub)->name, change.path.back())) {
                // Only the first case-insensitive match is looked at, and it is erased only when
                // it has no sub-keys.
                if ((*sub)->subKeys.empty()) {
                    key->subKeys.erase(sub);
                }
                break;
            }
        }
        break;
    }
}

}  // namespace

bool NamesEqual(std::u16string_view a, std::u16string_view b)
{
    // Lengths are compared first; units are equal only after both are folded.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldUnit(a[i]) != FoldUnit(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string FoldedName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& unit : folded) {
        unit = FoldUnit(unit);
    }
    return folded;
}

std::shared_ptr<RegistryKey> RegistryKey::FindSubKey(std::u16string_view wanted) const
{
    for (const std::shared_ptr<RegistryKey>& sub : subKeys) {
        if (NamesEqual(sub->name, wanted)) {
            return sub;
        }
    }
    return nullptr;
}

std::shared_ptr<RegistryKey> RegistryKey::AddSubKey(std::u16string_view subKeyName)
{
    // A match in any case is returned, so the key keeps the spelling it was first made with. New
    // keys go to the end of subKeys, which is the order Format writes them in.
    if (std::shared_ptr<RegistryKey> existing = FindSubKey(subKeyName)) {
        return existing;
    }
    auto created = std::make_shared<RegistryKey>();
    created->name = subKeyName;
    // parent is a raw pointer to the owning key; Record walks these pointers up to a root.
    created->parent = this;
    subKeys.push_back(created);
    return created;
}

void RegistryKey::SetValue(RegistryValue value)
{
    if (RegistryValue* existing = FindValue(value.name)) {
        // The existing value keeps its own name spelling, and only its type and data are replaced.
        existing->type = value.type;
        existing->data = std::move(value.data);
    } else {
        values.push_back(std::move(value));
    }
}

RegistryValue* RegistryKey::FindValue(std::u16string_view wanted)
{
    for (RegistryValue& value : values) {
        if (NamesEqual(value.name, wanted)) {
            return &value;
        }
    }
    return nullptr;
}

bool RegistryKey::DeleteValue(std::u16string_view wanted)
{
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (NamesEqual(value->name, wanted)) {
            // Only the first matching value is erased; the result tells whether one was found.
            values.erase(value);
            return true;
        }
    }
    return false;
}

// With XDG_CONFIG_HOME unset and HOME=/home/u this gives "/home/u/.config/tarnel-win32/registry".
std::string RegistryFilePath() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tarnel-win32/registry"; }

void ReloadRegistry()
{
    RegistryStore& store = RegistryStore::Instance();
    std::lock_guard<std::mutex> hold(store.Lock());
    // Changes still queued are dropped, not saved, and the next RootKey loads the file again.
    store.Forget();
}

RegistryStore& RegistryStore::Instance()
{
    static RegistryStore store;
    return store;
}

const char* RegistryStore::RootName(int root) { return kRootNames[root]; }

std::shared_ptr<RegistryKey> RegistryStore::RootKey(Root root)
{
    if (!loaded_) {
        Load();
    }
    return roots_[root];
}

void RegistryStore::Forget()
{
    loaded_ = false;
    pending_.clear();
    for (std::shared_ptr<RegistryKey>& root : roots_) {
        root.reset();
    }
}

void RegistryStore::MakeRoots(Roots& roots)
{
    for (int root = 0; root < kRootCount; ++root) {
        roots[root] = std::make_shared<RegistryKey>();
        roots[root]->name = Latin1ToUtf16(kRootNames[root]);
    }
}

void RegistryStore::Load()
{
    // loaded_ is set before the read because Read reports no failure: a missing or damaged file
    // just leaves fewer keys.
    loaded_ = true;
    MakeRoots(roots_);
    RegistryFile(RegistryFilePath()).Read(roots_);
    // Seeding after the read overwrites any stored shell-folder values with the current Linux
    // folders.
    Seed(roots_);
}

// The shell folders mirror the Linux folders: "AppData" is $XDG_DATA_HOME,
// which exists on Windows from the start and is made here when missing.
void RegistryStore::Seed(Roots& roots)
{
    const std::string dataHome = XdgFolder("XDG_DATA_HOME", ".local/share");
    MakeFolders(dataHome);
    const std::shared_ptr<RegistryKey> user = KeyCreated(roots[kCurrentUser], kShellFolders);
    SetFolderValue(*user, u"AppData", dataHome);
    SetFolderValue(*user, u"Programs", dataHome + "/applications");
    SetFolderValue(*user, u"Desktop", HomeFolder() + "/Desktop");
    const std::shared_ptr<RegistryKey> machine = KeyCreated(roots[kLocalMachine], kShellFolders);
    SetFolderValue(*machine, u"Common AppData", SystemDataFolder());
    SetFolderValue(*machine, u"Common Programs", SystemDataFolder() + "/applications");
}

void RegistryStore::Record(RegistryChange::Kind kind, const RegistryKey& key, RegistryValue value)
{
    RegistryChange change;
    change.kind = kind;
    change.value = std::move(value);
    const RegistryKey* top = &key;
    for (; top->parent != nullptr; top = top->parent) {
        // Inserting at the front makes the path run from below the root down to the key. The root
        // itself is matched by pointer against roots_.
        change.path.insert(change.path.begin(), top->name);
    }
    for (int root = 0; root < kRootCount; ++root) {
        if (roots_[root].get() == top) {
            change.root = root;
        }
    }
    pending_.push_back(std::move(change));
}

// The file read under the lock holds every save of the other processes up
// to now, and none can save until this one has written.
DWORD RegistryStore::Save()
{
    const std::string path = RegistryFilePath();
    // The folder must exist before the lock file can be created next to the registry file.
    MakeFolders(path.substr(0, path.rfind('/')));
    RegistryFile file(path);
    if (const DWORD status = file.TakeLock(); status != ERROR_SUCCESS) {
        return status;
    }
    file.RemoveStaleTemporaries();
    Roots current;
    MakeRoots(current);
    // The tree is read again under the lock rather than taken from roots_, so the saves of other
    // processes are kept and this process's changes are laid over them.
    file.Read(current);
    for (const RegistryChange& change : pending_) {
        Apply(change, current);
    }
    Seed(current);
    const DWORD status = file.Replace(RegistryFile::Format(current));
    if (status == ERROR_SUCCESS) {
        // On failure the queue is kept, so a later Save applies the same changes again.
        pending_.clear();
    }
    return status;
}

}  // namespace win32layer
