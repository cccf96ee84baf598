/*
 * Loads the sound, music and input back ends from dynamic libraries that export a GetInterface
 * function, and publishes them as services in the global environment. Each Load*Plugin call first
 * releases the current back end, removes its service and frees its library, then loads the new
 * one. When Initialize fails, the method calls itself with a null name to take the no-library
 * path. Sound and music then fall back to function-local null objects, so sound_ and music_ are
 * not null after their loaders run, while input_ may stay null. LoadPlugins picks each name from
 * the settings or a default, then applies the stored volumes.
 */
#include "framework/app/Framework.h"

#include "Common/services/Environment.h"
#include "framework/input/XInput.h"
#include "framework/sound/XNullMusic.h"
#include "framework/sound/XNullSound.h"
#include "win32/kernel32.h"
#include "win32/user32.h"

namespace Osk::Gamebase {

namespace {

// Made on first use and never registered as services; they outlive every
// loader call.
XSound& NullSound()
{
    static XNullSound sound;
    return sound;
}

XMusic& NullMusic()
{
    static XNullMusic music;
    return music;
}

// When the name is empty, the default is written back into the member, so SaveSettings later
// stores the default name; the returned pointer stays valid while the string is unchanged.
const char* EmptyToDefault(std::string& name, const char* defaultName)
{
    if (name.empty()) {
        name = defaultName;
    }
    return name.c_str();
}

}  // namespace

// library is null after every failure; on success it holds the module, which must later go to
// FreeLoadedLibrary. A library without GetInterface is freed at once.
void* Framework::LoadInterface(const char* libraryName, HMODULE& library)
{
    library = nullptr;
    if (libraryName == nullptr) {
        return nullptr;
    }
    HMODULE const loaded = LoadLibraryA(libraryName);
    if (loaded == nullptr) {
        return nullptr;
    }
    using GetInterfaceFunction = void* (*)();
    // The FARPROC goes through void* to become the expected function type, which takes no
    // arguments.
    const auto getInterface =
        reinterpret_cast<GetInterfaceFunction>(reinterpret_cast<void*>(GetProcAddress(loaded, "GetInterface")));
    if (getInterface == nullptr) {
        FreeLibrary(loaded);
        return nullptr;
    }
    library = loaded;
    return getInterface();
}

void Framework::FreeLoadedLibrary(HMODULE& library)
{
    // Resetting the handle to null makes a second call do nothing.
    if (library != nullptr) {
        FreeLibrary(library);
        library = nullptr;
    }
}

void Framework::SendBackEndEvent(int type) { SendEvent(tXFrameEvent(type, 0, 0)); }

XSound* Framework::LoadSoundPlugin(const char* libraryName)
{
    IEnvironment& registry = Osk::Service::Environment::Instance();
    registry.RemoveService("Sound");
    if (sound_ != nullptr) {
        sound_->Release();
    }
    sound_ = nullptr;
    FreeLoadedLibrary(soundLibrary_);
    if (libraryName != nullptr) {
        sound_ = static_cast<XSound*>(LoadInterface(libraryName, soundLibrary_));
        // Initialize gets the global environment and the main window. On failure, the recursive
        // call with null releases the new object, frees its library and installs the null sound.
        if (sound_ != nullptr && !sound_->Initialize(&registry, renderFrame_.mainWindow, 16)) {
            return LoadSoundPlugin(nullptr);
        }
    }
    // Reached for a null name, a failed load or the recursive fallback. The null sound is not
    // registered as a service, and null is returned even though sound_ now points at the null
    // sound.
    if (sound_ == nullptr) {
        FreeLoadedLibrary(soundLibrary_);
        sound_ = &NullSound();
        if (renderFrame_.mainWindow != nullptr) {
            InvalidateRect(renderFrame_.mainWindow, nullptr, FALSE);
        }
        SendBackEndEvent(tXFrameEvent::kSoundLoaded);
        return nullptr;
    }
    registry.SetService("Sound", sound_);
    SendBackEndEvent(tXFrameEvent::kSoundLoaded);
    return sound_;
}

XMusic* Framework::LoadMusicPlugin(const char* libraryName)
{
    IEnvironment& registry = Osk::Service::Environment::Instance();
    if (music_ != nullptr) {
        music_->Release();
    }
    registry.RemoveService("Music");
    music_ = nullptr;
    FreeLoadedLibrary(musicLibrary_);
    // A null name installs the null music without sending kMusicLoaded; a failed library load does
    // send it.
    if (libraryName == nullptr) {
        music_ = &NullMusic();
        return nullptr;
    }
    music_ = static_cast<XMusic*>(LoadInterface(libraryName, musicLibrary_));
    if (music_ == nullptr) {
        music_ = &NullMusic();
        SendBackEndEvent(tXFrameEvent::kMusicLoaded);
        return nullptr;
    }
    // The service is set before Initialize; on failure the recursive call removes it again.
    registry.SetService("Music", music_);
    if (!music_->Initialize(&registry, renderFrame_.mainWindow)) {
        return LoadMusicPlugin(nullptr);
    }
    SendBackEndEvent(tXFrameEvent::kMusicLoaded);
    return music_;
}

Vantor::XInput* Framework::LoadInputPlugin(const char* libraryName)
{
    IEnvironment& registry = Osk::Service::Environment::Instance();
    if (input_ != nullptr) {
        input_->Release();
    }
    registry.RemoveService("Input");
    input_ = nullptr;
    FreeLoadedLibrary(inputLibrary_);
    // A null name leaves input_ null, with no fallback object and no kInputLoaded event.
    input_ = static_cast<Vantor::XInput*>(LoadInterface(libraryName, inputLibrary_));
    if (input_ != nullptr && !input_->Initialize(&registry, renderFrame_.mainWindow)) {
        return LoadInputPlugin(nullptr);
    }
    if (input_ == nullptr) {
        return nullptr;
    }
    registry.SetService("Input", input_);
    SendBackEndEvent(tXFrameEvent::kInputLoaded);
    return input_;
}

bool Framework::LoadPlugins()
{
    // When both options are given, the later check wins and windowed mode is used.
    if (HasCommandLineOption("f")) {
        renderFrame_.displayMode.fullscreen = true;
    }
    if (HasCommandLineOption("w")) {
        renderFrame_.displayMode.fullscreen = false;
    }
    LoadSoundPlugin(EmptyToDefault(soundLibraryName_, kDefaultSoundLibrary));
    LoadInputPlugin(EmptyToDefault(inputLibraryName_, kDefaultInputLibrary));
    LoadMusicPlugin(EmptyToDefault(musicLibraryName_, kDefaultMusicLibrary));
    // Volumes are applied after loading, so they reach whichever object is in place, plugin or
    // null fallback.
    if (sound_ != nullptr) {
        sound_->SetVolume(static_cast<int>(effectVolume_), 1);
    }
    if (music_ != nullptr) {
        music_->SetVolume(static_cast<int>(musicVolume_));
    }
    return true;
}

void Framework::DropService(const char* serviceName)
{
    Osk::Service::Environment::Instance().RemoveService(serviceName);
}

void Framework::ReleasePlugins()
{
    ReleaseBackEnd(sound_, "Sound", soundLibrary_);
    ReleaseBackEnd(music_, "Music", musicLibrary_);
    ReleaseBackEnd(input_, "Input", inputLibrary_);
}

}  // namespace Osk::Gamebase
