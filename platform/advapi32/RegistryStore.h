// The registry's keys and values in memory, read from the per-user registry
// file. Names are UTF-16 and compared without regard to Latin-1 letter case;
// they keep the case they were created with. Programs share the file as
// Windows programs share one registry: a save applies only this process's own
// changes to the file as it is at that moment.
#pragma once

#include "win32/advapi32.h"
#include "win32/kernel32.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace win32layer {

struct RegistryValue {
    std::u16string name;  // empty: the key's default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct RegistryKey {
    std::u16string name;
    std::vector<RegistryValue> values;
    std::vector<std::shared_ptr<RegistryKey>> subKeys;
    // The key that holds this one in its sub-keys; null for a root. A key
    // lives only as long as its parent holds it.
    RegistryKey* parent = nullptr;

    std::shared_ptr<RegistryKey> FindSubKey(std::u16string_view wanted) const;
    // The sub-key of that name, made when missing.
    std::shared_ptr<RegistryKey> AddSubKey(std::u16string_view subKeyName);
    RegistryValue* FindValue(std::u16string_view wanted);
    // Replaces the value of the same name (keeping the stored name) or adds it.
    void SetValue(RegistryValue value);
    // False when there is no value of that name.
    bool DeleteValue(std::u16string_view wanted);
};

bool NamesEqual(std::u16string_view a, std::u16string_view b);
// The name with its Latin-1 letters folded: equal for names that NamesEqual.
std::u16string FoldedName(std::u16string_view name);

// One change this process made, kept until a save has written it.
struct RegistryChange {
    enum Kind { kKeyCreated, kKeyDeleted, kValueSet, kValueDeleted };
    Kind kind = kKeyCreated;
    int root = 0;
    std::vector<std::u16string> path;  // the key's names below its root
    RegistryValue value;               // set: the value; deleted: its name
};

class RegistryStore {
public:
    enum Root { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kRootCount };
    using Roots = std::shared_ptr<RegistryKey>[kRootCount];

    // The one store, read from the file on first use. Every use holds Lock().
    static RegistryStore& Instance();
    std::mutex& Lock() { return lock_; }

    // The root key of the tree held now; loads the file when nothing is held.
    std::shared_ptr<RegistryKey> RootKey(Root root);
    // Notes a change of `key` (of the tree held now) for the next save; a
    // deleted key is noted before it leaves the tree.
    void Record(RegistryChange::Kind kind, const RegistryKey& key, RegistryValue value = RegistryValue());
    // Applies the changes noted since the last save to the file as it is now,
    // under the lock that all processes take, and writes the result through a
    // temporary file. ERROR_SUCCESS, or the failure (the changes stay noted).
    DWORD Save();
    // The tree and the changes not yet saved are dropped; the next use reads
    // the file, as a new process would.
    void Forget();

    // "HKEY_CURRENT_USER" ...
    static const char* RootName(int root);
    // Empty root keys named after the roots.
    static void MakeRoots(Roots& roots);
    // The shell-folder values that mirror the Linux folders.
    static void Seed(Roots& roots);

private:
    RegistryStore() = default;
    void Load();

    std::mutex lock_;
    bool loaded_ = false;
    Roots roots_;
    std::vector<RegistryChange> pending_;
};

}  // namespace win32layer
