// Resources and file versions. The program file carries none; the table
// holds only what tests have given the modules, and no file has a version.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace {

// The bytes of one resource. Handles handed out are pointers to these objects, and LockResource
// returns a pointer into bytes.
struct Resource {
    std::string bytes;
};

// Types and names as Windows matches them: a number, or a text without
// regard to letter case.
std::string KeyOf(LPCSTR id)
{
    // A numeric id becomes "#" plus its decimal value, so id 16 keys as "#16", the same key as the
    // text "#16". Text ids are folded, so "Icon" and "ICON" match.
    if (IS_INTRESOURCE(id)) {
        return "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(id)));
    }
    std::string key;
    for (const char* c = id; *c != '\0'; ++c) {
        key += win32layer::FoldCase(*c);
    }
    return key;
}

// A null module means the program's own module, so entries added with null are found by lookups
// with its real handle, and the other way round.
HMODULE ModuleOf(HMODULE module) { return module != nullptr ? module : GetModuleHandleA(nullptr); }

class ResourceTable {
public:
    static ResourceTable& Instance()
    {
        // Leaked on purpose: resources are read by other statics at exit.
        static ResourceTable* table = new ResourceTable;
        return *table;
    }

    // Add, Clear, Find, FindAnyLanguage and Holds take no lock themselves; every caller in this
    // file locks this mutex around them.
    std::mutex mutex;

    void Add(HMODULE module, LPCSTR type, LPCSTR name, WORD language, std::string_view bytes)
    {
        auto resource = std::make_unique<Resource>();
        resource->bytes.assign(bytes.data(), bytes.size());
        // An existing key is replaced: the old Resource is destroyed, so handles found for it
        // earlier no longer refer to it.
        entries_[Key{ModuleOf(module), KeyOf(type), KeyOf(name), language}] = std::move(resource);
    }

    void Clear() { entries_.clear(); }

    // ERROR_SUCCESS, or the error of what is missing: the type, the name or
    // the language.
    DWORD Find(HMODULE module, LPCSTR type, LPCSTR name, WORD language, Resource** found)
    {
        const Key key{ModuleOf(module), KeyOf(type), KeyOf(name), language};
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            *found = it->second.get();
            return ERROR_SUCCESS;
        }
        // The pick relies on the Windows codes rising from type to name to language. For example,
        // an entry with the same type but another name yields ERROR_RESOURCE_NAME_NOT_FOUND, and
        // one with the same name but another language yields ERROR_RESOURCE_LANG_NOT_FOUND.
        DWORD error = ERROR_RESOURCE_TYPE_NOT_FOUND;
        for (const auto& [other, resource] : entries_) {
            if (std::get<0>(other) == std::get<0>(key) && std::get<1>(other) == std::get<1>(key)) {
                // The most specific miss wins: language over name over type.
                error = std::max<DWORD>(error, std::get<2>(other) == std::get<2>(key) ? ERROR_RESOURCE_LANG_NOT_FOUND
                                                                                      : ERROR_RESOURCE_NAME_NOT_FOUND);
            }
        }
        return error;
    }

    // Any language of the type and name, the lowest language id first.
    Resource* FindAnyLanguage(HMODULE module, LPCSTR type, LPCSTR name)
    {
        const std::string typeKey = KeyOf(type);
        const std::string nameKey = KeyOf(name);
        // The map orders keys by module, type, name and then language, so the first match in
        // iteration order has the lowest language id.
        for (const auto& [key, resource] : entries_) {
            if (std::get<0>(key) == ModuleOf(module) && std::get<1>(key) == typeKey && std::get<2>(key) == nameKey) {
                return resource.get();
            }
        }
        return nullptr;
    }

    // A linear scan over every entry, so a pointer is accepted only if the table still owns it.
    bool Holds(const void* resource)
    {
        for (const auto& entry : entries_) {
            if (entry.second.get() == resource) {
                return true;
            }
        }
        return false;
    }

private:
    using Key = std::tuple<HMODULE, std::string, std::string, WORD>;
    std::map<Key, std::unique_ptr<Resource>> entries_;
};

Resource* ResourceOf(HRSRC handle)
{
    ResourceTable& table = ResourceTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Handles from callers are checked before the cast, so a stray or stale handle yields null
    // instead of being read.
    return table.Holds(handle) ? reinterpret_cast<Resource*>(handle) : nullptr;
}

}  // namespace

namespace win32layer {

void AddTestResource(HMODULE module, LPCSTR type, LPCSTR name, WORD language, std::string_view bytes)
{
    ResourceTable& table = ResourceTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.Add(module, type, name, language, bytes);
}

void RemoveTestResources()
{
    ResourceTable& table = ResourceTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Destroys every Resource, so all handles handed out before this call stop passing ResourceOf.
    table.Clear();
}

}  // namespace win32layer

extern "C" {

HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    // The language is given and matched exactly; unlike FindResourceA, no other language is tried.
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ResourceTable& table = ResourceTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    Resource* resource = nullptr;
    const DWORD error = table.Find(module, type, name, language, &resource);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(resource);
}

// Arguments come name before type, as in Windows, which is the reverse of FindResourceExA.
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ResourceTable& table = ResourceTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    Resource* resource = nullptr;
    DWORD error = ERROR_SUCCESS;
    // Languages are tried neutral first, then the user's, then US English. The error kept is the
    // one from the last try.
    for (WORD language :
         {WORD(MAKELANGID(LANG_NEUTRAL, 0)), GetUserDefaultLangID(), WORD(MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT))}) {
        error = table.Find(module, type, name, language, &resource);
        if (error == ERROR_SUCCESS) {
            return reinterpret_cast<HRSRC>(resource);
        }
    }
    // Failing all three, any language of the type and name is taken.
    if ((resource = table.FindAnyLanguage(module, type, name)) != nullptr) {
        return reinterpret_cast<HRSRC>(resource);
    }
    // A language miss is reported as a name miss, since this call takes no language argument.
    SetLastError(error == ERROR_RESOURCE_LANG_NOT_FOUND ? DWORD(ERROR_RESOURCE_NAME_NOT_FOUND) : error);
    return nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC handle)
{
    Resource* resource = ResourceOf(handle);
    if (resource == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The HGLOBAL is the Resource pointer itself; LockResource turns it back through the same
    // ownership check.
    return resource;
}

LPVOID WINAPI LockResource(HGLOBAL data)
{
    Resource* resource = ResourceOf(reinterpret_cast<HRSRC>(data));
    return resource != nullptr ? resource->bytes.data() : nullptr;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC handle)
{
    Resource* resource = ResourceOf(handle);
    return resource != nullptr ? static_cast<DWORD>(resource->bytes.size()) : 0;
}

// The table owns every resource until RemoveTestResources, so there is nothing to free.
BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle)
{
    if (handle != nullptr) {
        *handle = 0;
    }
    struct stat info {};
    const std::string path = fileName != nullptr ? win32layer::ToLinuxPath(fileName) : std::string();
    // A null or missing file gives ERROR_FILE_NOT_FOUND. A file that exists gives
    // ERROR_RESOURCE_TYPE_NOT_FOUND.
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD, LPVOID)
{
    // Called only for the last error it sets: the result is always FALSE and the buffer is never
    // written.
    GetFileVersionInfoSizeA(fileName, &handle);
    return FALSE;
}

}  // extern "C"
