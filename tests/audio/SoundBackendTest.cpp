/*
 * Drives the effect back-end through AudioSession with tones written by ToneFile into a scratch
 * folder and listed as Sound assets in a project text. The fixture loads that project and
 * publishes the loader as "AssetLoader" before any session is made, since the back-end decodes its
 * effects when it starts; TearDown withdraws the service and releases the assets. Tests play
 * handles looked up by name and then either measure the Recording the session returns or read
 * SDL_mixer's channel state directly.
 */
#include "AudioSession.h"
#include "Recording.h"
#include "ToneFile.h"

#include "CopyDataSink.h"
#include "TempFolder.h"

#include "Common/services/Environment.h"
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/sound/XSound.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Vantor::Asset::XAssetLoader;

constexpr int kAmplitude = 12000;
constexpr int kToneFrames = 8820;  // 0.2 s
constexpr int kSoundKind = 4;

// The 440 Hz tone of kToneFrames as the device played it: its length, its
// pitch (0.2 s gives 176 sign changes) and its peak within `peakShare`.
void ExpectTheTone(const Recording& recording, double peakShare)
{
    // 440 Hz for 0.2 s is 88 cycles with two sign changes each, hence 176; the length may differ
    // by 8 frames.
    const size_t start = recording.SoundStart();
    const size_t end = recording.SoundEnd();
    EXPECT_NEAR(static_cast<double>(end - start), kToneFrames, 8.0);
    EXPECT_NEAR(recording.ZeroCrossings(start, end), 176, 2);
    EXPECT_NEAR(recording.Peak(start, end), kAmplitude, kAmplitude * peakShare);
}

// The project's Sound assets in a scratch folder, served as "AssetLoader".
class SoundBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Made());
        folder.WriteFile("a440.wav", ToneFile::Wav(440.0, kToneFrames, kAmplitude));
        folder.WriteFile("a1000.wav", ToneFile::Wav(1000.0, kToneFrames, kAmplitude));
        // The game's effects are 22050 Hz files, resampled for the device.
        folder.WriteFile("half.wav", ToneFile::Wav(440.0, kToneFrames / 2, kAmplitude, ToneFile::kDeviceRate / 2));
        // At 44100 frames a second one cycle of 441 Hz is 100 frames, so 2200 frames end on a
        // whole cycle and the loop joins without a step.
        folder.WriteFile("loop.wav", ToneFile::Wav(441.0, 2200, kAmplitude));  // 22 whole cycles
        // Only 30 bytes are kept, fewer than the 44-byte header ToneFile::Wav writes.
        folder.WriteFile("cut.wav", ToneFile::Wav(440.0, kToneFrames, kAmplitude).substr(0, 30));
        // A data chunk that claims 4 GB: refused before the mixer would reserve it.
        std::string claims = ToneFile::Wav(440.0, 64, kAmplitude);
        // Offset 40 is the data chunk's size field in ToneFile::Wav's layout: 12 bytes of RIFF
        // header, 24 of fmt chunk, then the four letters "data".
        claims.replace(40, 4, "\x01\xe8\xf4\xed");
        folder.WriteFile("claims.wav", claims);
        folder.WriteFile("other.bin", "just some bytes, no sound at all");
        // Missing names a file never written and NoFile has no File attribute, so with Cut, Claims
        // and Other five assets cannot load.
        const std::string project =
            "<AssetProject><AssetGroup Type=\"Sound\">" + Asset("A440", "a440.wav") + Asset("A1000", "a1000.wav") +
            Asset("Half", "half.wav") + Asset("Burning", "loop.wav") + Asset("Cut", "cut.wav") +
            Asset("Missing", "missing.wav") + Asset("Claims", "claims.wav") + Asset("Other", "other.bin") +
            "<Sound Name=\"NoFile\"/></AssetGroup></AssetProject>";
        ASSERT_TRUE(XAssetLoader::Instance().LoadAssetProjectText(project.data(), project.size()));
        Osk::Service::Environment::Instance().SetService("AssetLoader", &XAssetLoader::Instance());
    }

    void TearDown() override
    {
        // The service is withdrawn before the assets it serves are released.
        Osk::Service::Environment::Instance().RemoveService("AssetLoader");
        XAssetLoader::Instance().ReleaseAll();
    }

    std::string Asset(const char* name, const char* file) const
    {
        return std::string("<Sound Name=\"") + name + "\" File=\"" + folder.WindowsPath(file) + "\"/>";
    }

    static XSound::SoundHandle Handle(const char* name)
    {
        // Returns 0 when no asset has that name; otherwise the handle is the address of the
        // asset's Sound part.
        Vantor::Asset::XAsset* asset = XAssetLoader::Instance().Asset(kSoundKind, name);
        return asset == nullptr ? 0 : reinterpret_cast<XSound::SoundHandle>(asset->Get("Sound"));
    }

    testsupport::TempFolder folder;
};

TEST_F(SoundBackendTest, EverySoundAssetGetsAnEffectWhoseHandleIsItsSoundPart)
{
    AudioSession session(folder.Path());
    ASSERT_NE(session.Sound(), nullptr);
    for (const char* name : {"A440", "A1000", "Burning", "Cut", "Missing", "Claims", "Other", "NoFile"}) {
        SCOPED_TRACE(name);
        Vantor::Asset::XAsset* asset = XAssetLoader::Instance().Asset(kSoundKind, name);
        ASSERT_NE(asset, nullptr);
        // Even the assets whose files failed answer with themselves as their Sound part and have
        // no Section.
        EXPECT_EQ(asset->Get("Sound"), static_cast<void*>(asset));
        EXPECT_EQ(asset->Get("Section"), nullptr);
    }
    session.ReleaseSound();
    // Released effects are detached, so the loader keeps no dangling object.
    EXPECT_EQ(XAssetLoader::Instance().Asset(kSoundKind, "A440"), nullptr);
}

TEST_F(SoundBackendTest, AToneIsWrittenOnceAtItsPitchAndLength)
{
    AudioSession session(folder.Path());
    ASSERT_NE(session.Sound(), nullptr);
    // Decoded when the back-end started: the file is no longer needed.
    std::remove(folder.LinuxPath("a440.wav").c_str());
    ASSERT_TRUE(session.WaitForPasses(1));
    EXPECT_TRUE(session.Sound()->Play(Handle("A440"), 0));
    // 8820 frames take a little over 17 passes of 512, so 17 plus 4 spare passes cover the whole
    // tone.
    ASSERT_TRUE(session.WaitForPasses(kToneFrames / 512 + 4));
    ExpectTheTone(session.Finish(), 0.01);
}

TEST_F(SoundBackendTest, AResampledToneKeepsItsPitchAndLengthInABufferOfItsOwnSize)
{
    AudioSession session(folder.Path());
    ASSERT_NE(session.Sound(), nullptr);
    ASSERT_TRUE(session.WaitForPasses(1));
    EXPECT_TRUE(session.Sound()->Play(Handle("Half"), 0));
    const Mix_Chunk* chunk = nullptr;
    // Mix_AllocateChannels(-1) only reports the channel count; the loop stops at the first playing
    // channel, which can only be the tone just started.
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && chunk == nullptr; ++channel) {
        chunk = Mix_Playing(channel) != 0 ? Mix_GetChunk(channel) : nullptr;
    }
    ASSERT_NE(chunk, nullptr);
    // 0.2 s as 16-bit stereo at the device's rate, in a buffer no larger: the
    // mixer's conversion buffer is several times that.
    EXPECT_EQ(chunk->alen, static_cast<Uint32>(kToneFrames * 4));
    // malloc_usable_size includes allocator rounding, so 64 bytes of slack still tells a buffer of
    // this size from the larger conversion buffer.
    EXPECT_LT(malloc_usable_size(chunk->abuf), size_t(chunk->alen) + 64);
    ASSERT_TRUE(session.WaitForPasses(kToneFrames / 512 + 4));
    ExpectTheTone(session.Finish(), 0.02);
}

struct VolumeCase {
    int volume;
    double share;  // of the full amplitude
};

TEST_F(SoundBackendTest, TheEffectVolumeScalesTheAmplitudeAndIsClamped)
{
    // 150 and -20 lie outside 0..100 and are expected at full and no amplitude; the others scale
    // linearly, 25 giving 3000.
    const VolumeCase cases[] = {{100, 1.0}, {50, 0.5}, {0, 0.0}, {150, 1.0}, {-20, 0.0}, {25, 0.25}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.volume);
        AudioSession session(folder.Path());
        ASSERT_NE(session.Sound(), nullptr);
        session.Sound()->SetVolume(c.volume, 1);
        ASSERT_TRUE(session.WaitForPasses(1));
        session.Sound()->Play(Handle("A440"), 0);
        ASSERT_TRUE(session.WaitForPasses(kToneFrames / 512 + 4));
        const Recording recording = session.Finish();
        // The whole recording is measured because at volume 0 there is no sounding stretch to
        // find; the tolerance allows 1% plus 2 for rounding.
        EXPECT_NEAR(recording.Peak(0, recording.Size()), kAmplitude * c.share, kAmplitude * 0.01 + 2);
    }
}

TEST_F(SoundBackendTest, ALoopedSoundRepeatsWithoutAGapUntilStopped)
{
    AudioSession session(folder.Path());
    XSound* sound = session.Sound();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(session.WaitForPasses(1));
    EXPECT_TRUE(sound->PlayLooped(Handle("Burning")));
    EXPECT_TRUE(sound->PlayLooped(Handle("Burning")));  // still one loop
    ASSERT_TRUE(session.WaitForPasses(40));
    // Mix_Playing(-1) counts the channels playing, so 1 means the second PlayLooped added none.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(sound->Stop(Handle("Burning")));
    // Checked right after Stop with no pass waited, so the channel must halt at once.
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_TRUE(session.WaitForPasses(10));
    const Recording recording = session.Finish();

    const size_t start = recording.SoundStart();
    const size_t end = recording.SoundEnd();
    // 40 passes are 20480 frames; eight rounds need 17600.
    EXPECT_GT(end - start, 8u * 2200u);  // at least eight rounds
    EXPECT_LT(recording.LongestSilence(start, end), 4u);
    EXPECT_NEAR(recording.Peak(start, end), kAmplitude, kAmplitude * 0.01);
    // Of the 10 passes waited after Stop, at least eight must come out silent.
    EXPECT_GE(recording.Size() - end, 8u * 512u);  // silence after Stop
}

TEST_F(SoundBackendTest, TwoEffectsAtOnceAreMixed)
{
    AudioSession session(folder.Path());
    XSound* sound = session.Sound();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(session.WaitForPasses(1));
    sound->Play(Handle("A440"), 0);
    sound->Play(Handle("A1000"), 0);
    ASSERT_TRUE(session.WaitForPasses(kToneFrames / 512 + 4));
    const Recording recording = session.Finish();

    // The middle of the tones, where both sound whichever pass each began in.
    const size_t start = recording.SoundStart() + 1024;
    const size_t end = recording.SoundStart() + kToneFrames - 1024;
    // Amplitude measures each frequency on its own, so the two summed tones are told apart; the
    // 1024-frame margins, two passes, trim the edges where only one may sound.
    EXPECT_NEAR(recording.Amplitude(440.0, start, end), kAmplitude, kAmplitude * 0.05);
    EXPECT_NEAR(recording.Amplitude(1000.0, start, end), kAmplitude, kAmplitude * 0.05);
}

TEST_F(SoundBackendTest, ABurstTakesTheOldestOnceEffectsPlaceAndKeepsTheLoop)
{
    // At the real pace of the dummy driver no tone of 0.2 s ends during the burst.
    AudioSession session(folder.Path(), "dummy");
    XSound* sound = session.Sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->PlayLooped(Handle("Burning")));
    // One loop and 20 once effects ask for 21 channels; 16 playing afterwards and 15 once the loop
    // stops show that only once effects were replaced.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(sound->Play(Handle(i % 2 == 0 ? "A440" : "A1000"), 0)) << i;
    }
    EXPECT_EQ(Mix_Playing(-1), 16);
    sound->Stop(Handle("Burning"));  // the loop was never given up
    EXPECT_EQ(Mix_Playing(-1), 15);
}

TEST_F(SoundBackendTest, MissingAndDamagedFilesAreLoggedAndPlayNothing)
{
    // The sink collects the log lines the back-end sends while the session starts and decodes its
    // effects.
    testsupport::CopyDataSink viewer("Tracewell V2");
    AudioSession session(folder.Path());
    XSound* sound = session.Sound();
    ASSERT_NE(sound, nullptr);
    std::vector<std::string> lines;
    for (const testsupport::CopyDataRecord& record : viewer.Received()) {
        lines.push_back(record.text);
    }
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith(
                           "[Error]Brimsa: Sound Cut: " + folder.WindowsPath("cut.wav") + " not loaded (")));
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith(
                           "[Error]Brimsa: Sound Missing: " + folder.WindowsPath("missing.wav") + " not loaded (")));
    EXPECT_THAT(lines, testing::Contains("[Error]Brimsa: Sound Claims: " + folder.WindowsPath("claims.wav") +
                                         " not loaded (a WAV chunk runs past the end of the file)\n"));
    EXPECT_THAT(lines, testing::Contains("[Error]Brimsa: Sound Other: " + folder.WindowsPath("other.bin") +
                                         " not loaded (neither a WAV nor an Ogg file)\n"));
    EXPECT_THAT(lines, testing::Contains("[Error]Brimsa: Sound NoFile names no File\n"));
    // Exactly one line per failing asset and none for the good ones; Cut and Missing are checked
    // by prefix only, as their reasons are not fixed here.
    EXPECT_EQ(lines.size(), 5u);

    // An asset that exists but whose effect failed is refused for both one-shot and looped play.
    for (const char* name : {"Cut", "Missing", "Claims", "Other", "NoFile"}) {
        EXPECT_FALSE(sound->Play(Handle(name), 0)) << name;
        EXPECT_FALSE(sound->PlayLooped(Handle(name))) << name;
    }
    // Handles the back-end never gave out are refused, not followed.
    EXPECT_FALSE(sound->Play(0, 0));
    // Eight bytes past a real handle lies inside an asset, not at a Sound part the back-end gave
    // out.
    EXPECT_FALSE(sound->Play(Handle("A440") + 8, 0));
    EXPECT_FALSE(sound->Stop(0));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
