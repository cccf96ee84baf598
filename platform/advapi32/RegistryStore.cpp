#include "RegistryStore.h"

#include "win32/layer.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace win32layer {
namespace {

constexpr const char* kFileHeader = "tarnel-win32 registry 1";
constexpr const char* kRootNames[RegistryStore::kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                               "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr const char16_t* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

char16_t FoldUnit(char16_t unit)
{
    return unit < 0x100 ? static_cast<unsigned char>(FoldCase(static_cast<char>(unit))) : unit;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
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
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The first folder of $XDG_DATA_DIRS, default /usr/local/share.
std::string SystemDataFolder()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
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
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) {
            break;
        }
    }
}

// A name in the file: printable ASCII as it is, every other unit (and "%")
// as "%" and four hexadecimal digits, so that a name never holds a blank.
std::string EncodeName(std::u16string_view name)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char16_t unit : name) {
        if (unit > 0x20 && unit < 0x7F && unit != '%') {
            out += static_cast<char>(unit);
        } else {
            out += '%';
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += digits[(unit >> shift) & 0xF];
            }
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool DecodeName(std::string_view text, std::u16string& name)
{
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            name += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
            continue;
        }
        if (text.size() - i < 5) {
            return false;
        }
        char16_t unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const int digit = HexDigit(text[i + k]);
            if (digit < 0) {
                return false;
            }
            unit = static_cast<char16_t>((unit << 4) | digit);
        }
        name += unit;
        i += 4;
    }
    return true;
}

std::string EncodeBytes(const std::vector<BYTE>& data)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (BYTE b : data) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

bool DecodeBytes(std::string_view text, std::vector<BYTE>& data)
{
    data.clear();
    if (text.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// "key <root>\<name>..." selects the key that the "value" lines after it fill.
// Returns false for a line that does not parse.
bool ReadLine(std::string_view line, std::shared_ptr<RegistryKey> (&roots)[RegistryStore::kRootCount],
              std::shared_ptr<RegistryKey>& current)
{
    const std::vector<std::string_view> tokens = SplitAt(line, ' ');
    if (tokens.size() == 2 && tokens[0] == "key") {
        current.reset();  // the values after a bad key line belong to no key
        const std::vector<std::string_view> path = SplitAt(tokens[1], '\\');
        std::shared_ptr<RegistryKey> key;
        for (int root = 0; root < RegistryStore::kRootCount; ++root) {
            if (path[0] == kRootNames[root]) {
                key = roots[root];
            }
        }
        std::vector<std::u16string> names(path.size() - 1);
        for (size_t i = 1; i < path.size(); ++i) {
            if (path[i].empty() || !DecodeName(path[i], names[i - 1])) {
                return false;
            }
        }
        if (key == nullptr) {
            return false;
        }
        for (const std::u16string& name : names) {
            key = key->AddSubKey(name);
        }
        current = key;
        return true;
    }
    if (tokens.size() == 4 && tokens[0] == "value" && current != nullptr && !tokens[1].empty() && tokens[1][0] == ':' &&
        !tokens[3].empty() && tokens[3][0] == ':' && !tokens[2].empty() && tokens[2].size() <= 10 &&
        tokens[2].find_first_not_of("0123456789") == std::string_view::npos) {
        RegistryValue value;
        const unsigned long long type = std::strtoull(std::string(tokens[2]).c_str(), nullptr, 10);
        if (type > 0xFFFFFFFFull || !DecodeName(tokens[1].substr(1), value.name) ||
            !DecodeBytes(tokens[3].substr(1), value.data)) {
            return false;
        }
        value.type = static_cast<DWORD>(type);
        current->SetValue(std::move(value));
        return true;
    }
    return false;
}

void WriteKey(std::ostream& out, const RegistryKey& key, const std::string& path)
{
    out << "key " << path << "\n";
    for (const RegistryValue& value : key.values) {
        out << "value :" << EncodeName(value.name) << " " << value.type << " :" << EncodeBytes(value.data) << "\n";
    }
    for (const std::shared_ptr<RegistryKey>& sub : key.subKeys) {
        WriteKey(out, *sub, path + "\\" + EncodeName(sub->name));
    }
}

void SetFolderValue(RegistryKey& key, const char16_t* name, const std::string& linuxFolder)
{
    RegistryValue value;
    value.name = name;
    value.type = REG_SZ;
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
            key = key->AddSubKey(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return key;
}

}  // namespace

bool NamesEqual(std::u16string_view a, std::u16string_view b)
{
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
    if (std::shared_ptr<RegistryKey> existing = FindSubKey(subKeyName)) {
        return existing;
    }
    auto created = std::make_shared<RegistryKey>();
    created->name = subKeyName;
    subKeys.push_back(created);
    return created;
}

void RegistryKey::SetValue(RegistryValue value)
{
    if (RegistryValue* existing = FindValue(value.name)) {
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

std::string RegistryFilePath() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tarnel-win32/registry"; }

void ReloadRegistry()
{
    RegistryStore& store = RegistryStore::Instance();
    std::lock_guard<std::mutex> hold(store.Lock());
    store.Forget();
}

RegistryStore& RegistryStore::Instance()
{
    static RegistryStore store;
    return store;
}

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
    for (std::shared_ptr<RegistryKey>& root : roots_) {
        root.reset();
    }
}

// A file that does not read cleanly is copied to "registry.bad" before the
// next save replaces it, so that nothing it held is lost; its good lines are
// kept.
void RegistryStore::Load()
{
    loaded_ = true;
    for (int root = 0; root < kRootCount; ++root) {
        roots_[root] = std::make_shared<RegistryKey>();
        roots_[root]->name = Latin1ToUtf16(kRootNames[root]);
    }
    const std::string path = RegistryFilePath();
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    if (file) {
        content << file.rdbuf();
    }
    const std::string text = content.str();
    if (!text.empty()) {
        const std::vector<std::string_view> lines = SplitAt(text, '\n');
        bool clean = lines[0] == kFileHeader;
        std::shared_ptr<RegistryKey> current;
        for (size_t i = clean ? 1 : 0; i < lines.size(); ++i) {
            if (!lines[i].empty() && !ReadLine(lines[i], roots_, current)) {
                clean = false;
            }
        }
        if (!clean) {
            std::ofstream(path + ".bad", std::ios::binary | std::ios::trunc) << text;
        }
    }
    Seed();
}

// The shell folders mirror the Linux folders: "AppData" is $XDG_DATA_HOME,
// which exists on Windows from the start and is made here when missing.
void RegistryStore::Seed()
{
    const std::string dataHome = XdgFolder("XDG_DATA_HOME", ".local/share");
    MakeFolders(dataHome);
    const std::shared_ptr<RegistryKey> user = KeyCreated(roots_[kCurrentUser], kShellFolders);
    SetFolderValue(*user, u"AppData", dataHome);
    SetFolderValue(*user, u"Programs", dataHome + "/applications");
    SetFolderValue(*user, u"Desktop", HomeFolder() + "/Desktop");
    const std::shared_ptr<RegistryKey> machine = KeyCreated(roots_[kLocalMachine], kShellFolders);
    SetFolderValue(*machine, u"Common AppData", SystemDataFolder());
    SetFolderValue(*machine, u"Common Programs", SystemDataFolder() + "/applications");
}

void RegistryStore::Save()
{
    std::ostringstream out;
    out << kFileHeader << "\n";
    for (int root = 0; root < kRootCount; ++root) {
        WriteKey(out, *RootKey(static_cast<Root>(root)), kRootNames[root]);
    }
    const std::string path = RegistryFilePath();
    MakeFolders(path.substr(0, path.rfind('/')));
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
    }
}

}  // namespace win32layer
