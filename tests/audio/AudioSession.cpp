/*
 * Gives one test the two audio back-end libraries and a way to wait on SDL's mixer instead of the
 * clock. Each back-end is loaded and initialised on first request and released singly or by
 * Finish, while the libraries themselves are freed only in the destructor. A post-mix hook counts
 * mixer passes under a mutex and wakes waiters. It is installed on the first wait and removed just
 * before the last back-end is released. Finish reads back the file the disk driver wrote.
 */
#include "AudioSession.h"

#include "Common/services/Environment.h"
#include "framework/sound/XMusic.h"
#include "framework/sound/XSound.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace {

template <typename Interface>
Interface* LoadInterface(const char* name, HMODULE& library)
{
    // The handle is stored even when GetInterface is missing, so the destructor still frees the
    // library.
    library = LoadLibraryA(name);
    if (library == nullptr) {
        ADD_FAILURE() << name << " does not load";
        return nullptr;
    }
    auto getInterface =
        reinterpret_cast<Interface* (*)()>(reinterpret_cast<void*>(GetProcAddress(library, "GetInterface")));
    if (getInterface == nullptr) {
        ADD_FAILURE() << name << " has no GetInterface";
        return nullptr;
    }
    return getInterface();
}

}  // namespace

// A pass every millisecond: faster than real time, and the tests wait on the
// passes themselves, never on the clock.
AudioSession::AudioSession(const std::string& folder, const char* driver)
    : outputFile_(folder + "/out.raw"), driver_("SDL_AUDIODRIVER", driver),
      diskFile_("SDL_DISKAUDIOFILE", outputFile_.c_str()), diskDelay_("SDL_DISKAUDIODELAY", "1")
{
    // LoadLibraryA looks for the back-ends in this folder.
    win32layer::SetLibraryFolder(TARNEL_BIN_DIR);
}

AudioSession::~AudioSession()
{
    // Back-ends are released while their libraries are still loaded, since their Release code
    // lives there.
    ReleaseSound();
    ReleaseMusic();
    if (soundLibrary_ != nullptr) {
        FreeLibrary(soundLibrary_);
    }
    if (musicLibrary_ != nullptr) {
        FreeLibrary(musicLibrary_);
    }
    win32layer::SetLibraryFolder("");
}

XSound* AudioSession::Sound()
{
    if (sound_ == nullptr) {
        XSound* sound = LoadInterface<XSound>("Brimsa.dll", soundLibrary_);
        // After a failed Initialize sound_ stays null, so the next call tries again.
        if (sound != nullptr && !sound->Initialize(&Osk::Service::Environment::Instance(), nullptr, 16)) {
            ADD_FAILURE() << "Brimsa.dll does not start";
            sound = nullptr;
        }
        sound_ = sound;
    }
    return sound_;
}

XMusic* AudioSession::Music()
{
    if (music_ == nullptr) {
        XMusic* music = LoadInterface<XMusic>("Lumbre.dll", musicLibrary_);
        if (music != nullptr && !music->Initialize(&Osk::Service::Environment::Instance(), nullptr)) {
            ADD_FAILURE() << "Lumbre.dll does not start";
            music = nullptr;
        }
        music_ = music;
    }
    return music_;
}

void AudioSession::ReleaseSound()
{
    if (sound_ != nullptr) {
        // The hook is removed only when no other back-end keeps the mixer, before this release can
        // close it.
        if (music_ == nullptr) {
            StopCounting();
        }
        sound_->Release();
        sound_ = nullptr;
    }
}

void AudioSession::ReleaseMusic()
{
    if (music_ != nullptr) {
        if (sound_ == nullptr) {
            StopCounting();
        }
        music_->Release();
        music_ = nullptr;
    }
}

void AudioSession::CountPass(void* session, unsigned char*, int)
{
    auto* self = static_cast<AudioSession*>(session);
    {
        // Runs on the mixer's thread; the count changes under the lock and waiters are woken after
        // it is dropped.
        std::lock_guard<std::mutex> lock(self->mutex_);
        ++self->passes_;
    }
    self->passed_.notify_all();
}

void AudioSession::StopCounting()
{
    if (counting_) {
        Mix_SetPostMix(nullptr, nullptr);
        counting_ = false;
    }
}

bool AudioSession::WaitForPasses(int count)
{
    if (!counting_) {
        Mix_SetPostMix(&AudioSession::CountPass, this);
        counting_ = true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The target counts from now: with 40 passes so far and count 5, the wait ends at 45.
    const long target = passes_ + count;
    // The predicate covers spurious wakes; the result is false after 10 seconds without enough
    // passes.
    return passed_.wait_for(lock, std::chrono::seconds(10), [&] { return passes_ >= target; });
}

Recording AudioSession::Finish()
{
    // Both back-ends are released before the file is read.
    ReleaseSound();
    ReleaseMusic();
    std::ifstream in(outputFile_, std::ios::binary);
    return Recording(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
