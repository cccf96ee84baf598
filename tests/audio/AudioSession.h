// One test's use of the two audio back-ends: SDL's audio pointed at a driver
// (by default "disk", writing into the test's folder), "Brimsa.dll" and
// "Lumbre.dll" loaded from the program folder through LoadLibraryA and
// initialised on first use, a count of the mixer's passes to wait on instead
// of the clock, and the recording read back once both are released.
#pragma once

#include "EnvironmentVariable.h"
#include "Recording.h"

#include "win32/types.h"

#include <condition_variable>
#include <mutex>
#include <string>

class XMusic;
class XSound;

class AudioSession {
public:
    // `folder` is a Linux path; the recording is "<folder>/out.raw".
    explicit AudioSession(const std::string& folder, const char* driver = "disk");
    ~AudioSession();
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;

    // Null, with a test failure, when the library does not load or start.
    XSound* Sound();
    XMusic* Music();
    void ReleaseSound();
    void ReleaseMusic();

    // Blocks until the mixer has made `count` more passes; false after ten
    // seconds without them.
    bool WaitForPasses(int count);
    // Releases both back-ends and reads what the disk driver wrote.
    Recording Finish();

private:
    static void CountPass(void* session, unsigned char* stream, int length);
    void StopCounting();

    std::string outputFile_;
    testsupport::EnvironmentVariable driver_;
    testsupport::EnvironmentVariable diskFile_;
    testsupport::EnvironmentVariable diskDelay_;
    HMODULE soundLibrary_ = nullptr;
    HMODULE musicLibrary_ = nullptr;
    XSound* sound_ = nullptr;
    XMusic* music_ = nullptr;
    bool counting_ = false;
    std::mutex mutex_;
    std::condition_variable passed_;
    long passes_ = 0;
};
