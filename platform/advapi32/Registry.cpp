// The registry calls over the layer's registry store. An opened key is an
// entry of a handle table that refers to the key itself, so that a key
// deleted (or forgotten by a reload) while open reports ERROR_KEY_DELETED.
#include "RegistryStore.h"

#include "win32/kernel32.h"
#include "win32/layer.h"

#include <algorithm>
#include <cstring>
#include <map>

using win32layer::RegistryKey;
using win32layer::RegistryStore;
using win32layer::RegistryValue;

namespace {

struct OpenKey {
    // A weak reference, so an open handle does not keep a deleted key alive.
    std::weak_ptr<RegistryKey> key;
    REGSAM access = 0;
};

std::map<uintptr_t, OpenKey>& OpenKeys()
{
    static std::map<uintptr_t, OpenKey> keys;
    return keys;
}

// Handles count up from here in steps of 4 and are never reused, so they cannot collide with the
// predefined roots.
constexpr uintptr_t kFirstHandle = 0x1000;
// Every predefined root resolves with full access.
constexpr REGSAM kPredefinedAccess = KEY_ALL_ACCESS;

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::u16string Widen(const char* latin1)
{
    return latin1 != nullptr ? win32layer::Latin1ToUtf16(latin1) : std::u16string();
}

std::u16string Copy(const char16_t* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// The key a handle stands for and the access it was opened with; an error
// code when the handle is unknown or its key is gone. Call with the lock held.
LSTATUS Resolve(HKEY handle, std::shared_ptr<RegistryKey>& key, REGSAM& access)
{
    // The index is cast to RegistryStore::Root, so this order must match that enumeration.
    const HKEY roots[RegistryStore::kRootCount] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
                                                   HKEY_USERS};
    for (int root = 0; root < RegistryStore::kRootCount; ++root) {
        if (handle == roots[root]) {
            key = RegistryStore::Instance().RootKey(static_cast<RegistryStore::Root>(root));
            access = kPredefinedAccess;
            return ERROR_SUCCESS;
        }
    }
    const auto entry = OpenKeys().find(reinterpret_cast<uintptr_t>(handle));
    if (entry == OpenKeys().end()) {
        return ERROR_INVALID_HANDLE;
    }
    key = entry->second.key.lock();
    access = entry->second.access;
    // An expired key means it was deleted or dropped while the handle stayed open.
    return key != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

HKEY NewHandle(const std::shared_ptr<RegistryKey>& key, REGSAM access)
{
    // Only callers holding the store lock reach this, and that lock guards next and the handle
    // table.
    static uintptr_t next = kFirstHandle;
    const uintptr_t handle = next;
    next += 4;
    OpenKeys()[handle] = OpenKey{key, access};
    return reinterpret_cast<HKEY>(handle);
}

// "a\b\c" as its names; a trailing backslash is allowed, an empty name
// elsewhere (a leading or doubled backslash) is not.
bool SplitPath(const std::u16string& path, std::vector<std::u16string>& names)
{
    names.clear();
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = path.find(u'\\', start);
        // With "a\\b", the empty name between the backslashes stops the split. "a\\" yields just
        // "a", and an empty path yields no names.
        if (end == start) {
            return false;
        }
        names.push_back(path.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

// One call's hold on the store: its lock for the length of the call, and the
// key the handle stands for when the handle has the `needed` access rights
// (and, with a sub-key path, the names of that path), else why not.
struct HeldKey {
    // The lock is taken in the initializer, before Resolve, and is held until the object goes out
    // of scope.
    HeldKey(HKEY handle, REGSAM needed, const std::u16string* subKey = nullptr) : hold(RegistryStore::Instance().Lock())
    {
        status = Resolve(handle, key, access);
        if (status == ERROR_SUCCESS && (access & needed) != needed) {
            status = ERROR_ACCESS_DENIED;
        }
        if (status == ERROR_SUCCESS && subKey != nullptr && !SplitPath(*subKey, names)) {
            status = ERROR_BAD_PATHNAME;
        }
    }

    std::lock_guard<std::mutex> hold;
    std::shared_ptr<RegistryKey> key;
    REGSAM access = 0;
    std::vector<std::u16string> names;
    LSTATUS status = ERROR_SUCCESS;
};

// The change noted and saved: the save's failure is the call's.
LSTATUS Saved(win32layer::RegistryChange::Kind kind, const RegistryKey& key, RegistryValue value = RegistryValue())
{
    RegistryStore& store = RegistryStore::Instance();
    // The change is recorded before saving; Save's result is cast to the call's status.
    store.Record(kind, key, std::move(value));
    return static_cast<LSTATUS>(store.Save());
}

LSTATUS OpenKeyCore(HKEY handle, const std::u16string& subKey, REGSAM desired, PHKEY result)
{
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    // Opening needs no access right on the parent. The new handle gets the desired access whatever
    // the parent allows.
    HeldKey held(handle, 0, &subKey);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    std::shared_ptr<RegistryKey> key = held.key;
    for (const std::u16string& name : held.names) {
        key = key->FindSubKey(name);
        if (key == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
    }
    *result = NewHandle(key, desired);
    return ERROR_SUCCESS;
}

LSTATUS QueryValueCore(HKEY handle, const std::u16string& name, LPDWORD type, LPBYTE data, LPDWORD size, bool narrow)
{
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    HeldKey held(handle, KEY_QUERY_VALUE);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    const RegistryValue* value = held.key->FindValue(name);
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::vector<BYTE> bytes = value->data;
    if (narrow && IsStringType(value->type)) {
        bytes.clear();
        // Stored strings are UTF-16 little-endian. Units below 0x100 become one byte and others
        // become '?', so 48 00 69 00 00 00 narrows to 48 69 00.
        for (size_t i = 0; i + 1 < value->data.size(); i += 2) {
            const unsigned unit = value->data[i] | (value->data[i + 1] << 8);
            bytes.push_back(unit < 0x100 ? static_cast<BYTE>(unit) : '?');
        }
    }
    if (type != nullptr) {
        *type = value->type;
    }
    // With no size pointer, only the type is reported.
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    const DWORD available = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (available < bytes.size()) {
        return ERROR_MORE_DATA;
    }
    if (!bytes.empty()) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
    return ERROR_SUCCESS;
}

}  // namespace

extern "C" {

LSTATUS WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result)
{
    return OpenKeyCore(key, Widen(subKey), desired, result);
}

LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result)
{
    return OpenKeyCore(key, Copy(subKey), desired, result);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY handle, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                               REGSAM desired, SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition)
{
    if (subKey == nullptr || result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    const std::u16string path = Widen(subKey);
    HeldKey held(handle, 0, &path);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    std::shared_ptr<RegistryKey> key = held.key;
    bool created = false;
    for (const std::u16string& name : held.names) {
        if (key->FindSubKey(name) == nullptr) {
            // Only the first missing name needs KEY_CREATE_SUB_KEY on the handle. Deeper missing
            // names are created without another check.
            if (!created && (held.access & KEY_CREATE_SUB_KEY) == 0) {
                return ERROR_ACCESS_DENIED;
            }
            created = true;
        }
        key = key->AddSubKey(name);
    }
    if (created) {
        // One change is recorded, for the final key only.
        if (const LSTATUS status = Saved(win32layer::RegistryChange::kKeyCreated, *key); status != ERROR_SUCCESS) {
            return status;
        }
    }
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = NewHandle(key, desired);
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY key)
{
    // The predefined roots are never in the handle table, so closing one always succeeds.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS) {
        return ERROR_SUCCESS;
    }
    std::lock_guard<std::mutex> hold(RegistryStore::Instance().Lock());
    return OpenKeys().erase(reinterpret_cast<uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegDeleteKeyA(HKEY handle, LPCSTR subKey)
{
    if (subKey == nullptr || subKey[0] == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    const std::u16string path = Widen(subKey);
    HeldKey held(handle, 0, &path);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    std::shared_ptr<RegistryKey> parent = held.key;
    // Walks to the parent of the last name; a missing parent gives ERROR_FILE_NOT_FOUND.
    for (size_t i = 0; i + 1 < held.names.size(); ++i) {
        parent = parent->FindSubKey(held.names[i]);
        if (parent == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
    }
    for (auto sub = parent->subKeys.begin(); sub != parent->subKeys.end(); ++sub) {
        if (win32layer::NamesEqual((*sub)->name, held.names.back())) {
            // Only a key without sub-keys is deleted.
            if (!(*sub)->subKeys.empty()) {
                return ERROR_ACCESS_DENIED;
            }
            // The key is recorded before it is erased from its parent. Erasing invalidates the
            // iterator, so the function returns at once.
            RegistryStore::Instance().Record(win32layer::RegistryChange::kKeyDeleted, **sub);
            parent->subKeys.erase(sub);
            return static_cast<LSTATUS>(RegistryStore::Instance().Save());
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS WINAPI RegDeleteValueA(HKEY handle, LPCSTR valueName)
{
    HeldKey held(handle, KEY_SET_VALUE);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    RegistryValue deleted;
    // A null name widens to the empty name.
    deleted.name = Widen(valueName);
    if (!held.key->DeleteValue(deleted.name)) {
        return ERROR_FILE_NOT_FOUND;
    }
    return Saved(win32layer::RegistryChange::kValueDeleted, *held.key, std::move(deleted));
}

LSTATUS WINAPI RegSetValueExA(HKEY handle, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    if (data == nullptr && size != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    HeldKey held(handle, KEY_SET_VALUE);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    RegistryValue value;
    value.name = Widen(valueName);
    value.type = type;
    // For string types, each byte is followed by a zero, which stores Latin-1 text as UTF-16. For
    // example, "ab\0" with size 3 becomes 61 00 62 00 00 00.
    for (DWORD i = 0; i < size; ++i) {
        value.data.push_back(data[i]);
        if (IsStringType(type)) {
            value.data.push_back(0);
        }
    }
    held.key->SetValue(value);
    return Saved(win32layer::RegistryChange::kValueSet, *held.key, std::move(value));
}

LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    return QueryValueCore(key, Widen(valueName), type, data, size, true);
}

LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    return QueryValueCore(key, Copy(valueName), type, data, size, false);
}

LSTATUS WINAPI RegQueryInfoKeyA(HKEY handle, LPSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                                LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                                LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                                struct _FILETIME* lastWriteTime)
{
    if (keyClass != nullptr && classLength == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    HeldKey held(handle, KEY_QUERY_VALUE);
    if (held.status != ERROR_SUCCESS) {
        return held.status;
    }
    const std::shared_ptr<RegistryKey>& key = held.key;
    if (keyClass != nullptr) {
        // A class buffer needs room for the terminator of the empty class.
        if (*classLength == 0) {
            return ERROR_MORE_DATA;
        }
        keyClass[0] = '\0';
    }
    if (classLength != nullptr) {
        *classLength = 0;
    }
    DWORD longestSubKey = 0;
    for (const std::shared_ptr<RegistryKey>& sub : key->subKeys) {
        longestSubKey = std::max(longestSubKey, static_cast<DWORD>(sub->name.size()));
    }
    DWORD longestName = 0;
    DWORD largestData = 0;
    for (const RegistryValue& value : key->values) {
        longestName = std::max(longestName, static_cast<DWORD>(value.name.size()));
        largestData = std::max(largestData, static_cast<DWORD>(value.data.size()));
    }
    // Each result is paired by index with the output pointer in the same position below. The class
    // length and security descriptor size are always 0.
    const DWORD results[] = {static_cast<DWORD>(key->subKeys.size()),
                             longestSubKey,
                             0,
                             static_cast<DWORD>(key->values.size()),
                             longestName,
                             largestData,
                             0};
    LPDWORD outputs[] = {subKeys,        maxSubKeyLength,       maxClassLength, values, maxValueNameLength,
                         maxValueLength, securityDescriptorSize};
    for (size_t i = 0; i < sizeof outputs / sizeof outputs[0]; ++i) {
        if (outputs[i] != nullptr) {
            *outputs[i] = results[i];
        }
    }
    if (lastWriteTime != nullptr) {
        // The last write time is always zero.
        std::memset(static_cast<void*>(lastWriteTime), 0, 2 * sizeof(DWORD));  // FILETIME: two DWORDs
    }
    return ERROR_SUCCESS;
}

}  // extern "C"
