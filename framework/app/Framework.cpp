/*
 * The settings, paths and helpers of Framework. It reacts to volume and language settings and
 * splits the command line. It names the asset project and per-user data folder and builds data
 * paths under AppData. It also keeps the action-to-key bindings and steps through the text table's
 * language columns. UserDataFolder is one process-wide string: SetAssetProject sets it and every
 * data path reads it.
 */
#include "framework/app/Framework.h"

#include "Common/data/Table.h"
#include "Common/io/AppPath.h"
#include "Common/io/FileUtil.h"
#include "Common/io/Path.h"
#include "Common/io/ShellFolders.h"
#include "Common/text/Convert.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/sound/XMusic.h"
#include "framework/sound/XSound.h"
#include "win32/kernel32.h"

#include <algorithm>

namespace Osk::Gamebase {

namespace {

const char* const kSeparators = "\\/";
const char16_t* const kSeparatorsW = u"\\/";

// The shell folder that holds every data folder of the user, or of all users.
std::string DataRoot(bool perUser) { return ShellFolderPath("AppData", perUser); }

std::string DataPath(bool perUser, const std::string& file)
{
    const std::string folder =
        Path::Append(DataRoot(perUser), Convert::ToString(Framework::UserDataFolder()), kSeparators);
    return Path::Append(folder, file, kSeparators);
}

std::u16string DataPathW(bool perUser, const std::u16string& file)
{
    const std::u16string folder =
        Path::Append(Convert::ToUTF16(DataRoot(perUser)), Framework::UserDataFolder(), kSeparatorsW);
    return Path::Append(folder, file, kSeparatorsW);
}

}  // namespace

Framework::Framework()
{
    // The framework listens to its own settings store, so volume and language changes take effect
    // as they are set.
    LocalRegistry::AddListener(LocalRegistry::Listener::Bind(this, &Framework::OnSettingChanged));
}

Framework::~Framework() = default;

// A setting typed on the console or sent over the "[set]" channel can hold
// any number, negative ones included: the back-ends only ever see 0 to 100.
void Framework::OnSettingChanged(uint32_t, const std::string& key)
{
    const auto volume = [this](const std::string& name) {
        // Example: "FX.Volume" set to -5 gives 0 and set to 250 gives 100 before the sound
        // back-end sees it.
        return static_cast<uint32_t>(std::clamp<int64_t>(GetVarI64(name), 0, kMaxVolume));
    };
    if (key == "FX.Volume") {
        effectVolume_ = volume(key);
        if (sound_ != nullptr) {
            sound_->SetVolume(static_cast<int>(effectVolume_), 1);
        }
    } else if (key == "Music.Volume") {
        musicVolume_ = volume(key);
        if (music_ != nullptr) {
            music_->SetVolume(static_cast<int>(musicVolume_));
        }
    } else if (key == "GUI.Language") {
        textDatabase_.SetOwnerValue(GetVarUI(key));
    }
}

void Framework::ParseCommandLine() { ParseCommandLine(GetCommandLineA()); }

// Quotes group characters and never escape: a backslash is an ordinary
// character, and a closing quote ends an argument even when it is empty.
void Framework::ParseCommandLine(const std::string& line)
{
    commandLine_ = line;
    arguments_.clear();
    std::string current;
    // Example: a "b c" "" d gives a, b c, an empty argument and d. Text touching a quote joins it,
    // so x"y" gives xy. An unclosed quote takes the rest of the line.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                current.append(line, i + 1, std::string::npos);
                break;
            }
            current.append(line, i + 1, close - i - 1);
            arguments_.push_back(current);
            current.clear();
            i = close + 1;
            continue;
        }
        if (c == ' ') {
            if (!current.empty()) {
                arguments_.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
        ++i;
    }
    if (!current.empty()) {
        arguments_.push_back(current);
    }
}

bool Framework::HasCommandLineOption(const std::string& name) const
{
    for (const std::string& argument : arguments_) {
        // Comparing from index 1 needs the whole rest to equal name, so "-fullscreen" does not
        // match "f".
        if (!argument.empty() && (argument[0] == '-' || argument[0] == '/') &&
            argument.compare(1, std::string::npos, name) == 0) {
            return true;
        }
    }
    return false;
}

bool Framework::SetAssetProject(const std::string& projectFile, const std::string& dataFolder)
{
    return SetAssetProject(projectFile, Convert::ToUTF16(dataFolder));
}

bool Framework::SetAssetProject(const std::string& projectFile, const std::u16string& dataFolder)
{
    assetProject_ = projectFile;
    UserDataFolder() = dataFolder;
    // An empty folder name skips creating the folder.
    if (!dataFolder.empty() && !Win::Util::CreateSubDir(UserDataPath(""), kSeparators)) {
        return false;
    }
    // The loader is reached directly: it is served as "AssetLoader" only
    // once the assets are built.
    return Vantor::Asset::XAssetLoader::Instance().LoadAssetProject(AppPathText("%s", projectFile.c_str()));
}

std::u16string& Framework::UserDataFolder()
{
    // A function-local static, made on first use and shared by every Framework object and the
    // static path helpers.
    static std::u16string folder;
    return folder;
}

std::string Framework::UserDataPath(const std::string& file) { return DataPath(true, file); }

std::u16string Framework::UserDataPathW(const std::u16string& file) { return DataPathW(true, file); }

std::string Framework::CommonDataPath(const std::string& file) { return DataPath(false, file); }

std::u16string Framework::CommonDataPathW(const std::u16string& file) { return DataPathW(false, file); }

uint32_t Framework::BoundKey(uint32_t action) const
{
    const auto found = bindings_.find(action);
    return found == bindings_.end() ? 0 : found->second;
}

void Framework::SetBinding(uint32_t action, uint32_t virtualKey) { bindings_[action] = virtualKey; }

void Framework::RemoveBinding(uint32_t action) { bindings_.erase(action); }

void Framework::ResetSettings()
{
    bindings_.clear();
    musicVolume_ = kDefaultMusicVolume;
    effectVolume_ = kDefaultEffectVolume;
}

int Framework::DefaultLanguage() const
{
    // The mask keeps the primary language id, so 0x0409 becomes 9.
    const int user = GetUserDefaultLangID() & 0x3FF;
    // With no table, or a table without columns, the user's language is returned unchecked.
    if (textTable_ == nullptr || textTable_->ColumnCount() == 0) {
        return user;
    }
    if (textTable_->HasColumn(static_cast<uint32_t>(user))) {
        return user;
    }
    constexpr int kEnglish = 9;
    return textTable_->HasColumn(kEnglish) ? kEnglish : user;
}

bool Framework::HasLanguage(int id) const
{
    return textTable_ != nullptr && textTable_->HasColumn(static_cast<uint32_t>(id));
}

int Framework::NextLanguage(int id) const
{
    if (textTable_ == nullptr) {
        return id;
    }
    const int count = textTable_->ColumnCount();
    for (int i = 0; i < count; ++i) {
        if (textTable_->ColumnId(i) == static_cast<uint32_t>(id)) {
            // Example: for columns 7, 9 and 12, id 12 gives 7 as next and id 7 gives 12 as
            // previous. Adding count before subtracting keeps the index non-negative.
            return static_cast<int>(textTable_->ColumnId((i + 1) % count));
        }
    }
    return id;
}

int Framework::PreviousLanguage(int id) const
{
    if (textTable_ == nullptr) {
        return id;
    }
    const int count = textTable_->ColumnCount();
    for (int i = 0; i < count; ++i) {
        if (textTable_->ColumnId(i) == static_cast<uint32_t>(id)) {
            return static_cast<int>(textTable_->ColumnId((i + count - 1) % count));
        }
    }
    return id;
}

}  // namespace Osk::Gamebase
