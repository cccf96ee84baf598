// The framework part of the application object: the settings store (served
// as "GlobalRegistry" by the application), the producer of the framework
// events, the bindings of game actions to keys, the command line, the per-user
// data folder, the back-ends' library names, handles and objects, the render
// frame with the display mode, the text database and the animations of the
// asset project. It keeps the configuration file "vantor.cfg" as one chunk
// and builds the asset kinds that belong to the framework.
#pragma once

#include "Common/data/Database.h"
#include "Common/events/EventProducer.h"
#include "Common/settings/LocalRegistry.h"
#include "framework/assets/FrameList.h"
#include "framework/events/XFrameEvent.h"
#include "framework/render/RenderFrame.h"
#include "win32/types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IIOStream;
class XMusic;
class XSound;

namespace Osk::Database {
class Table;
}

namespace Vantor {
class XInput;
namespace Asset {
class IAssetLoader;
}
}  // namespace Vantor

namespace Osk::Gamebase {

class Framework : public EventProducer<tXFrameEvent>, public LocalRegistry {
public:
    static constexpr uint16_t kSettingsChunkId = 0xF100;
    static constexpr uint32_t kDefaultMusicVolume = 80;
    static constexpr uint32_t kDefaultEffectVolume = 100;
    static constexpr uint32_t kMaxVolume = 100;
    // The display sides the renderer takes, in pixels.
    static constexpr uint32_t kMaxDisplaySide = 16384;

    static constexpr const char* kDefaultRendererLibrary = "Vexlor.dll";
    static constexpr const char* kDefaultSoundLibrary = "Brimsa.dll";
    static constexpr const char* kDefaultMusicLibrary = "Lumbre.dll";
    static constexpr const char* kDefaultInputLibrary = "Kettor.dll";

    Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;
    // Unloads nothing and writes nothing: the application has released the
    // back-ends and saved the configuration before.
    ~Framework() override;

    // Both bases have listener lists: the framework events' and the settings
    // store's, told apart by the listener's type.
    using EventProducer<tXFrameEvent>::AddListener;
    using EventProducer<tXFrameEvent>::RemoveListener;
    using LocalRegistry::AddListener;
    using LocalRegistry::RemoveListener;

    // The configuration chunk: bindings, volumes, library names, display mode
    // and the spare flag.
    virtual bool SaveSettings(IIOStream& stream);
    // Resets the bindings and volumes, then takes what the chunk holds. A
    // chunk that cannot be read, has another id or whose data does not hold
    // every field gives false and changes nothing more. Volumes above 100
    // become 100; a display mode the renderer cannot take and a library name
    // that is not a bare file name are refused with a log line (the mode as
    // it was, the default library).
    virtual bool LoadSettings(IIOStream& stream);
    virtual bool LoadRenderer(const char* libraryName) = 0;

    // The back-ends. Each loader first releases and unloads the current one;
    // a null name loads none. A missing sound or music library, or one
    // without "GetInterface" or whose Initialize fails, leaves the do-nothing
    // object in its place (the result is then null); a missing input library
    // leaves no input at all.
    XSound* LoadSoundPlugin(const char* libraryName);
    XMusic* LoadMusicPlugin(const char* libraryName);
    Vantor::XInput* LoadInputPlugin(const char* libraryName);
    // The display mode from the command line ("f", then "w"), the three
    // back-ends under their names (empty names become the defaults, which
    // are kept and so saved) and their volumes. True.
    virtual bool LoadPlugins();
    // Sound, music, then input: each present back-end is released, its
    // service removed and its library freed.
    virtual void ReleasePlugins();
    virtual void WindowDeactivated() {}
    virtual void WindowActivated() {}

    // The configuration as a file. Saving writes a temporary file in the same
    // folder and renames it over the old one, so that a failed write leaves
    // the old file whole.
    bool SaveSettingsFile(const std::string& path);
    bool LoadSettingsFile(const std::string& path);

    // Splits the process's command line into arguments; the first is the
    // program's own path.
    void ParseCommandLine();
    // The same for a given line.
    void ParseCommandLine(const std::string& line);
    // True when an argument is "-" or "/" followed by exactly `name`.
    bool HasCommandLineOption(const std::string& name) const;
    const std::string& CommandLine() const { return commandLine_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // Names the asset project (relative to the program folder) and the
    // per-user data folder ("Osk Games\Tarnwick"), creates that folder under
    // the user's "AppData" and reads the project. False when the folder
    // cannot be made (the project is then not read) or the project read fails.
    bool SetAssetProject(const std::string& projectFile, const std::string& dataFolder);
    bool SetAssetProject(const std::string& projectFile, const std::u16string& dataFolder);
    const std::string& AssetProject() const { return assetProject_; }

    // The one data-folder name of the process.
    static std::u16string& UserDataFolder();
    // A file in the data folder under the user's, or all users', "AppData".
    static std::string UserDataPath(const std::string& file);
    static std::u16string UserDataPathW(const std::u16string& file);
    static std::string CommonDataPath(const std::string& file);
    static std::u16string CommonDataPathW(const std::u16string& file);

    // 0 when the action has no key.
    uint32_t BoundKey(uint32_t action) const;
    // Replaces the action's earlier key; actions may share a key.
    void SetBinding(uint32_t action, uint32_t virtualKey);
    void RemoveBinding(uint32_t action);
    const std::map<uint32_t, uint32_t>& Bindings() const { return bindings_; }
    // No bindings, the default volumes; everything else stays.
    void ResetSettings();

    uint32_t MusicVolume() const { return musicVolume_; }
    uint32_t EffectVolume() const { return effectVolume_; }

    // The languages are the text table's columns (Windows primary language
    // ids). The user's language when the table has it, else English when it
    // has that, else the user's language all the same.
    int DefaultLanguage() const;
    bool HasLanguage(int id) const;
    // The column after, or before, `id`, wrapping round; `id` itself when it
    // is no column.
    int NextLanguage(int id) const;
    int PreviousLanguage(int id) const;
    void SetTextTable(Osk::Database::Table* table) { textTable_ = table; }
    Osk::Database::Table* TextTable() const { return textTable_; }
    Osk::Database::Database& TextDatabase() { return textDatabase_; }

    XSound* Sound() const { return sound_; }
    XMusic* Music() const { return music_; }
    Vantor::XInput* Input() const { return input_; }
    Osk::RenderFrame& Frame() { return renderFrame_; }
    const Osk::RenderFrame& Frame() const { return renderFrame_; }

    // Registers the asset loader as "AssetLoader" and builds the framework's
    // asset kinds from the project: the text database, splines, layered maps,
    // animations, tile sets, parameter and value tables.
    bool LoadAssets();
    // Frees those objects, then empties and unregisters the loader. The text
    // database and the animations stay.
    void ReleaseAssets();
    // Keeps a copy; the result is its animation id.
    int AddAnimation(const Vantor::Asset::FrameList& frames);
    const std::vector<Vantor::Asset::FrameList>& Animations() const { return animations_; }

    // Lookups in the built assets, each through the service "AssetLoader";
    // a miss is logged and gives the empty text or 0.
    std::string ParameterList(const std::string& listName, const std::string& key) const;
    std::string ParameterList(const std::string& listName, int index) const;
    int ParameterListCount(const std::string& listName) const;
    std::string ValueList(const std::string& tableName, int index) const;
    uint32_t ValueListAsInt(const std::string& tableName, int index) const;
    int ValueTableCount(const std::string& tableName) const;
    std::string LayeredMapFile(int index) const;
    // The first map of that name, by index; no log line when none has it.
    std::string LayeredMapFile(const std::string& mapName) const;
    std::string LayeredMapName(int index) const;
    int LayeredMapCount() const;

protected:
    // The settings store's listener: "FX.Volume" and "Music.Volume" go to the
    // back-ends, clamped to 0 to 100, "GUI.Language" selects the texts.
    void OnSettingChanged(uint32_t change, const std::string& key);

    std::map<uint32_t, uint32_t> bindings_;
    HMODULE soundLibrary_ = nullptr;
    HMODULE inputLibrary_ = nullptr;
    HMODULE musicLibrary_ = nullptr;
    std::string commandLine_;
    HMODULE rendererLibrary_ = nullptr;
    XSound* sound_ = nullptr;
    XMusic* music_ = nullptr;
    Vantor::XInput* input_ = nullptr;
    std::vector<std::string> arguments_;
    Osk::Database::Table* textTable_ = nullptr;  // not owned
    std::string assetProject_;
    Osk::RenderFrame renderFrame_;
    // Empty means the default library.
    std::string soundLibraryName_;
    std::string musicLibraryName_;
    std::string inputLibraryName_;
    std::string rendererLibraryName_;
    uint32_t musicVolume_ = kDefaultMusicVolume;
    uint32_t effectVolume_ = kDefaultEffectVolume;
    // Stored in the configuration and used nowhere else.
    bool spareFlag_ = false;
    Osk::Database::Database textDatabase_;
    std::vector<Vantor::Asset::FrameList> animations_;

    // The library's "GetInterface" result, or null; a library that loads but
    // has no such export is freed again and `library` stays null.
    static void* LoadInterface(const char* libraryName, HMODULE& library);
    static void FreeLoadedLibrary(HMODULE& library);
    void SendBackEndEvent(int type);
    // A loaded back-end released, its service dropped and its library freed;
    // nothing when none is loaded.
    template <typename BackEnd>
    static void ReleaseBackEnd(BackEnd*& backEnd, const char* serviceName, HMODULE& library)
    {
        if (backEnd == nullptr) {
            return;
        }
        backEnd->Release();
        DropService(serviceName);
        backEnd = nullptr;
        FreeLoadedLibrary(library);
    }

private:
    static void DropService(const char* serviceName);
    // The loader as the settings store's environment serves it, or null.
    Vantor::Asset::IAssetLoader* RegisteredLoader() const;
    void BuildAssets(Vantor::Asset::IAssetLoader& loader);
};

}  // namespace Osk::Gamebase
