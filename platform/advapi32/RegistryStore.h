// The registry's keys and values in memory, read from and written to the
// per-user registry file. Names are UTF-16 and compared without regard to
// Latin-1 letter case; they keep the case they were created with.
#pragma once

#include "win32/advapi32.h"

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

    std::shared_ptr<RegistryKey> FindSubKey(std::u16string_view wanted) const;
    // The sub-key of that name, made when missing.
    std::shared_ptr<RegistryKey> AddSubKey(std::u16string_view subKeyName);
    RegistryValue* FindValue(std::u16string_view wanted);
    // Replaces the value of the same name (keeping the stored name) or adds it.
    void SetValue(RegistryValue value);
};

bool NamesEqual(std::u16string_view a, std::u16string_view b);

class RegistryStore {
public:
    enum Root { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kRootCount };

    // The one store, read from the file on first use. Every use holds Lock().
    static RegistryStore& Instance();
    std::mutex& Lock() { return lock_; }

    // The root key of the tree held now; loads the file when nothing is held.
    std::shared_ptr<RegistryKey> RootKey(Root root);
    // Writes the whole tree to the file (through a temporary file, so that a
    // reader never sees half a file). Called after every change.
    void Save();
    void Forget();

private:
    RegistryStore() = default;
    void Load();
    void Seed();

    std::mutex lock_;
    bool loaded_ = false;
    std::shared_ptr<RegistryKey> roots_[kRootCount];
};

}  // namespace win32layer
