#include "AudioSession.h"
#include "Recording.h"
#include "ToneFile.h"

#include "CopyDataSink.h"
#include "TempFolder.h"

#include "framework/sound/XMusic.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kAmplitude = 12000;
// Five whole cycles in every mixing pass of 512 frames, so that each pass's
// level is exact, and 110 in the piece, so that its seam is smooth.
constexpr double kHertz = 44100.0 * 5 / 512;
constexpr int kPieceFrames = 22 * 512;
constexpr int kPasses = 3 * kPieceFrames / 512 + 4;

class MusicBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Made());
        piece = ToneFile::Ogg(kHertz, kPieceFrames, kAmplitude);
        folder.WriteFile("title.ogg", piece);
    }

    testsupport::TempFolder folder;
    std::string piece;
};

TEST_F(MusicBackendTest, APiecePlaysOnceAtItsPitch)
{
    AudioSession session(folder.Path());
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Play(folder.WindowsPath("title.ogg").c_str()));
    ASSERT_TRUE(session.WaitForPasses(kPasses));
    const Recording recording = session.Finish();

    const size_t start = recording.SoundStart();
    const size_t end = recording.SoundEnd();
    EXPECT_NEAR(static_cast<double>(end - start), kPieceFrames, 16.0);
    EXPECT_NEAR(recording.ZeroCrossings(start, end), 220, 2);  // 110 cycles
    EXPECT_NEAR(recording.Rms(start, end), kAmplitude / std::sqrt(2.0), kAmplitude * 0.02);
}

TEST_F(MusicBackendTest, ALoopedPieceStartsAgainWithoutAGap)
{
    AudioSession session(folder.Path());
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);
    // As the game does: looping is asked for right after Play.
    EXPECT_TRUE(music->Play(folder.WindowsPath("title.ogg").c_str()));
    EXPECT_TRUE(music->SetLooping(1));
    ASSERT_TRUE(session.WaitForPasses(kPasses));
    const Recording recording = session.Finish();

    const size_t start = recording.SoundStart();
    const size_t end = recording.SoundEnd();
    EXPECT_GT(end - start, 2u * kPieceFrames + kPieceFrames / 2);  // two seams at least
    EXPECT_LT(recording.LongestSilence(start, end), 4u);
    const double seconds = static_cast<double>(end - start) / 44100.0;
    EXPECT_NEAR(recording.ZeroCrossings(start, end) / seconds, 2 * kHertz, 2 * kHertz * 0.01);
}

TEST_F(MusicBackendTest, LoopingSwitchedOffLetsThePieceEndAfterItsRound)
{
    AudioSession session(folder.Path());
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->SetLooping(1));  // held for the pieces that follow
    EXPECT_TRUE(music->Play(folder.WindowsPath("title.ogg").c_str()));
    ASSERT_TRUE(session.WaitForPasses(kPieceFrames / 512 + 8));  // into the second round
    EXPECT_TRUE(music->SetLooping(0));
    ASSERT_TRUE(session.WaitForPasses(kPasses));
    const Recording recording = session.Finish();

    const size_t start = recording.SoundStart();
    const size_t end = recording.SoundEnd();
    // The second round goes on from where it was and is the last. Where it
    // goes on is read while the mixer runs on, so it may be a few passes
    // late on a busy machine; a third round would add a whole piece.
    EXPECT_NEAR(static_cast<double>(end - start), 2.0 * kPieceFrames, kPieceFrames / 4.0);
    EXPECT_LT(recording.LongestSilence(start, end), 4u);
}

TEST_F(MusicBackendTest, AVolumeRampMovesInStepsOfOneCall)
{
    AudioSession session(folder.Path());
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);
    music->SetVolume(0);
    music->Play(folder.WindowsPath("title.ogg").c_str());
    music->SetLooping(1);
    // The game's fade-in: one SetVolume a frame, each frame no shorter than
    // a mixing pass.
    for (int volume = 1; volume <= 80; ++volume) {
        ASSERT_TRUE(session.WaitForPasses(1));
        music->SetVolume(volume);
    }
    ASSERT_TRUE(session.WaitForPasses(4));
    const Recording recording = session.Finish();

    // Each pass of 512 frames holds five cycles: its level is its RMS.
    const double full = kAmplitude / std::sqrt(2.0);
    const double oneCall = full * 2.0 / 128.0;  // one unit, rounded up to whole mixer steps
    double previous = 0.0;
    double largestStep = 0.0;
    // Closing the device on a busy machine can leave a silent pass behind
    // the last one the ramp made: the ramp ends where the sound ends.
    const size_t end = recording.SoundEnd();
    for (size_t pass = 0; (pass + 1) * 512 <= end; ++pass) {
        const double level = recording.Rms(pass * 512, (pass + 1) * 512);
        largestStep = std::max(largestStep, std::abs(level - previous));
        previous = level;
    }
    EXPECT_LE(largestStep, oneCall * 1.2);
    EXPECT_NEAR(previous, full * 0.8, full * 0.02);
}

struct ClampCase {
    int volume;
    int mixerVolume;
};

TEST_F(MusicBackendTest, TheMusicVolumeIsClamped)
{
    AudioSession session(folder.Path(), "dummy");
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);
    const ClampCase cases[] = {{100, 128}, {50, 64}, {0, 0}, {150, 128}, {-3, 0}, {80, 102}};
    for (const ClampCase& c : cases) {
        EXPECT_TRUE(music->SetVolume(c.volume));
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume) << c.volume;
    }
}

TEST_F(MusicBackendTest, MissingAndDamagedFilesAreLoggedAndLeaveSilence)
{
    folder.WriteFile("cut.ogg", piece.substr(0, 60));
    folder.WriteFile("half.ogg", piece.substr(0, piece.size() / 2));
    testsupport::CopyDataSink viewer("Tracewell V2");
    AudioSession session(folder.Path(), "dummy");
    XMusic* music = session.Music();
    ASSERT_NE(music, nullptr);

    for (const char* name : {"missing.ogg", "cut.ogg", "half.ogg"}) {
        SCOPED_TRACE(name);
        viewer.Clear();
        EXPECT_TRUE(music->Play(folder.WindowsPath("title.ogg").c_str()));
        EXPECT_FALSE(music->Play(folder.WindowsPath(name).c_str()));
        EXPECT_EQ(Mix_PlayingMusic(), 0);  // the piece before is gone too
        ASSERT_EQ(viewer.Received().size(), 1u);
        EXPECT_THAT(viewer.Received()[0].text,
                    testing::StartsWith("[Error]Lumbre: music " + folder.WindowsPath(name) + " not loaded ("));
    }
    // Music is Ogg only: a WAV file, even a sound one, is refused by name.
    folder.WriteFile("tone.wav", ToneFile::Wav(440.0, 4410, kAmplitude));
    viewer.Clear();
    EXPECT_FALSE(music->Play(folder.WindowsPath("tone.wav").c_str()));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text,
              "[Error]Lumbre: music " + folder.WindowsPath("tone.wav") + " not loaded (not an Ogg file)\n");
    EXPECT_FALSE(music->Play(nullptr));
    EXPECT_FALSE(music->Play("Q:\\elsewhere.ogg"));
}

}  // namespace
