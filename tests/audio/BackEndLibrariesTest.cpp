/*
 * Loads the two audio libraries through AudioSession and checks how they share SDL's mixer, how
 * they behave without a sound card and what they export. The value Mix_QuerySpec returns serves as
 * the number of times the mixer device is open, so it rises as each back-end joins and falls as
 * each is released.
 */
#include "AudioSession.h"

#include "CopyDataSink.h"
#include "TempFolder.h"

#include "framework/sound/XMusic.h"
#include "framework/sound/XSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

int OpenCount() { return Mix_QuerySpec(nullptr, nullptr, nullptr); }

TEST(AudioBackEndLibrariesTest, BothShareOneDeviceAndAreReleasedInEitherOrder)
{
    testsupport::TempFolder folder;
    // Both release orders run, each with a new session in the same folder.
    for (bool soundFirst : {true, false}) {
        SCOPED_TRACE(soundFirst ? "sound released first" : "music released first");
        AudioSession session(folder.Path(), "dummy");
        ASSERT_NE(session.Sound(), nullptr);
        EXPECT_EQ(OpenCount(), 1);
        ASSERT_NE(session.Music(), nullptr);
        EXPECT_EQ(OpenCount(), 2);  // joined, not opened again

        soundFirst ? session.ReleaseSound() : session.ReleaseMusic();
        EXPECT_EQ(OpenCount(), 1);
        // With one back-end left, SDL's audio stays initialised; it ends only with the last.
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        soundFirst ? session.ReleaseMusic() : session.ReleaseSound();
        EXPECT_EQ(OpenCount(), 0);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

TEST(AudioBackEndLibrariesTest, WithoutASoundCardTheDummyDriverAnswersEveryCall)
{
    testsupport::TempFolder folder;
    testsupport::CopyDataSink viewer("Tracewell V2");
    // An unknown driver name makes the sound library fall back to the dummy driver and tell the
    // viewer window so.
    AudioSession session(folder.Path(), "no-such-driver");
    XSound* sound = session.Sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    ASSERT_NE(session.Music(), nullptr);
    EXPECT_EQ(OpenCount(), 2);
    ASSERT_FALSE(viewer.Received().empty());
    EXPECT_EQ(viewer.Received().back().text, "Brimsa: no sound card, playing on SDL's dummy audio driver\n");

    // Every call succeeds on the dummy driver as it would on a card.
    EXPECT_TRUE(sound->SetVolume(40, 1));
    EXPECT_TRUE(session.Music()->SetVolume(40));
    EXPECT_TRUE(session.Music()->SetLooping(1));
    // The slots the program never calls answer as the do-nothing objects do.
    EXPECT_EQ(sound->Operation35(0), 1);
    EXPECT_FALSE(sound->Operation29(0));
    EXPECT_EQ(session.Music()->Operation13(), 0);
    EXPECT_FALSE(session.Music()->Operation14(0));
}

TEST(AudioBackEndLibrariesTest, EachLibraryExportsOnlyGetInterface)
{
    testsupport::TempFolder folder;
    AudioSession session(folder.Path(), "dummy");
    for (const char* name : {"Brimsa.dll", "Lumbre.dll"}) {
        SCOPED_TRACE(name);
        HMODULE library = LoadLibraryA(name);
        ASSERT_NE(library, nullptr);
        EXPECT_NE(GetProcAddress(library, "GetInterface"), nullptr);
        // Internal symbols that must not be reachable by name.
        for (const char* other :
             {"_ZN11MixerDevice4OpenEPKc", "_ZN11BrimsaSound7ReleaseEv", "_ZN11LumbreMusic4PlayEPKc"}) {
            EXPECT_EQ(GetProcAddress(library, other), nullptr) << other;
        }
        FreeLibrary(library);
    }
}

}  // namespace
