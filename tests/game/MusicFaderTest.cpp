/*
 * Checks how MusicFader drives a music service that records its calls, judged by the volumes,
 * plays and loop settings it sends as time passes. Tests request a piece with Play, advance the
 * fade with Update and a number of seconds, and collect what was sent since the last check with
 * Take. The volume setting comes from a LocalRegistry that tests change between updates.
 */
#include "Common/io/AppPath.h"
#include "Common/settings/LocalRegistry.h"
#include "framework/sound/XNullMusic.h"
#include "game/app/MusicFader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records "Volume v", "Play <file name>" and "Loop n".
class RecordingMusic : public XNullMusic {
public:
    bool SetVolume(int volume) override
    {
        calls.push_back("Volume " + std::to_string(volume));
        return true;
    }
    bool Play(const char* fileName) override
    {
        calls.push_back(std::string("Play ") + fileName);
        return true;
    }
    bool SetLooping(int looping) override
    {
        calls.push_back("Loop " + std::to_string(looping));
        return true;
    }
    // Empties the record while returning it, so each check sees only the calls made since the
    // previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<std::string> calls;
};

// The fader gets its music service by calling this with a context pointer, which here is the
// RecordingMusic.
XMusic* Source(void* context) { return static_cast<XMusic*>(context); }

class MusicFaderTest : public ::testing::Test {
protected:
    void SetUp() override { settings.SetVarI("Music.Volume", 80); }

    static std::string PlayLine(const char* name) { return "Play " + AppPathText("sounds/%s.ogg", name); }

    LocalRegistry settings;
    RecordingMusic music;
    MusicFader fader{settings, Source, &music};
};

TEST_F(MusicFaderTest, FirstPieceStartsAtOnceAndFadesInToTheSetting)
{
    fader.Play("title");
    EXPECT_EQ((std::vector<std::string>{"Volume 0", PlayLine("title"), "Loop 1"}), music.Take());
    // Fades move 50 a second: 0.5 s gives 25, another 1.0 s gives 75, and 0.2 s more would give 85
    // but stops at the setting of 80.
    fader.Update(0.5f);
    EXPECT_EQ(std::vector<std::string>{"Volume 25"}, music.Take());
    fader.Update(1.0f);
    EXPECT_EQ(std::vector<std::string>{"Volume 75"}, music.Take());
    fader.Update(0.2f);
    EXPECT_EQ(std::vector<std::string>{"Volume 80"}, music.Take());
    EXPECT_FALSE(fader.FadingIn());
    fader.Update(1.0f);
    EXPECT_TRUE(music.Take().empty());
    // The same piece again changes nothing.
    fader.Play("title");
    fader.Update(0.1f);
    EXPECT_TRUE(music.Take().empty());
}

TEST_F(MusicFaderTest, ChangeFadesTheOldPieceOutThenTheNewOneIn)
{
    fader.Play("title");
    fader.Update(2.0f);
    music.Take();
    fader.Play("ingame");
    EXPECT_TRUE(music.Take().empty());
    fader.Update(1.0f);
    // Fading out runs at the same rate, so 80 - 50 = 30, and the new piece waits until the volume
    // reaches 0.
    EXPECT_EQ(std::vector<std::string>{"Volume 30"}, music.Take());
    // A full fade-out from 80 takes 1.6 s.
    fader.Update(0.6f);
    EXPECT_EQ((std::vector<std::string>{"Volume 0", PlayLine("ingame"), "Loop 1"}), music.Take());
    EXPECT_EQ("ingame", fader.Current());
    EXPECT_TRUE(fader.FadingIn());
    // The fade-in starts from what the fade-out left, just below 0.
    fader.Update(0.41f);
    EXPECT_EQ(std::vector<std::string>{"Volume 20"}, music.Take());
}

TEST_F(MusicFaderTest, TwoQuickCallsTheLastWins)
{
    fader.Play("title");
    fader.Update(2.0f);
    fader.Play("ingame");
    fader.Update(0.5f);
    fader.Play("credits");
    EXPECT_EQ("credits", fader.Next());
    music.Take();
    // 2.0 s covers the 1.1 s still needed to fade out from 55, so credits starts and ingame is
    // never played.
    fader.Update(2.0f);
    EXPECT_EQ((std::vector<std::string>{"Volume 0", PlayLine("credits"), "Loop 1"}), music.Take());
}

TEST_F(MusicFaderTest, MutedMusicStaysSilentThroughFades)
{
    settings.SetVarI("Music.Volume", 0);
    fader.Play("title");
    music.Take();
    // The fade-in ends in its first frame at 0.
    fader.Update(0.02f);
    EXPECT_EQ(std::vector<std::string>{"Volume 0"}, music.Take());
    EXPECT_FALSE(fader.FadingIn());
    // Muted after a full fade-in: the fade-out starts from 0, not from 80.
    settings.SetVarI("Music.Volume", 80);
    fader.Update(0.0f);
    MusicFader heard{settings, Source, &music};
    heard.Play("title");
    heard.Update(2.0f);
    settings.SetVarI("Music.Volume", 0);
    music.Take();
    heard.Play("ingame");
    heard.Update(0.1f);
    // Starting from the 0 setting, 0.1 s is enough to switch pieces; starting from 80 it would
    // only have reached 75.
    EXPECT_EQ((std::vector<std::string>{"Volume 0", PlayLine("ingame"), "Loop 1"}), music.Take());
}

}  // namespace
