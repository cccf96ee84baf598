/*
 * Checks the silent music and sound back ends through their XMusic and XSound contracts. Each call
 * returns a fixed answer without playing anything. Most answers are true; music Play, music
 * Operation14, sound Operation29 and both notification replies are false, and two operations
 * return fixed integers.
 */
#include "framework/sound/XNullMusic.h"
#include "framework/sound/XNullSound.h"

#include <gtest/gtest.h>

namespace {

// Callers hold the contracts, so every answer is checked through them.

TEST(XNullMusicTest, AcceptsEverythingButPlay)
{
    XNullMusic nullMusic;
    XMusic& music = nullMusic;

    EXPECT_TRUE(music.Initialize(nullptr, nullptr));
    EXPECT_TRUE(music.SetVolume(80));
    EXPECT_FALSE(music.Play("Z:\\game\\sounds\\title.ogg"));
    EXPECT_TRUE(music.SetLooping(1));
    EXPECT_EQ(music.Operation13(), 0);
    EXPECT_FALSE(music.Operation14(1));
    EXPECT_TRUE(music.Release());
    EXPECT_FALSE(music.ProcessNotification("volume", nullptr));
}

TEST(XNullSoundTest, PlaysNothingAndReportsSuccess)
{
    XNullSound nullSound;
    XSound& sound = nullSound;
    // No sound was loaded for this handle, yet every call below still expects success.
    const XSound::SoundHandle handle = static_cast<XSound::SoundHandle>(0x7ffe00004560);

    EXPECT_TRUE(sound.Initialize(nullptr, nullptr, 16));
    EXPECT_TRUE(sound.SetVolume(100, 1));
    EXPECT_TRUE(sound.Play(handle, 0));
    EXPECT_TRUE(sound.PlayLooped(handle));
    EXPECT_TRUE(sound.Stop(handle));
    EXPECT_FALSE(sound.Operation29(0));
    EXPECT_EQ(sound.Operation35(0), 1);
    EXPECT_EQ(sound.Operation38(0), 0);
    EXPECT_TRUE(sound.Release());
    EXPECT_FALSE(sound.ProcessNotification("volume", nullptr));
}

// The one operation with outputs clears them all, and tolerates a null one.
TEST(XNullSoundTest, QueryWritesZeroThroughEveryOutput)
{
    XNullSound nullSound;
    XSound& sound = nullSound;
    int outputs[4] = {7, 7, 7, 7};

    EXPECT_TRUE(sound.Operation14(1, 2, 3, &outputs[0], &outputs[1], &outputs[2], &outputs[3]));
    for (const int output : outputs) {
        EXPECT_EQ(output, 0);
    }
    outputs[1] = 7;
    // Null output pointers are skipped while the non-null one is still cleared, so a caller may
    // ask for only some of the outputs.
    EXPECT_TRUE(sound.Operation14(1, 2, 3, nullptr, &outputs[1], nullptr, nullptr));
    EXPECT_EQ(outputs[1], 0);
}

}  // namespace
