// The game's own effects and music from the program folder, played through
// "Brimsa.dll" and "Lumbre.dll" onto SDL's disk driver and measured in the
// recording: each effect sounds at the level it was normalised to and starts
// without a click; each piece of music, looped as the game loops it, goes
// over its seam without a gap or a jump.
#include "AudioSession.h"
#include "Recording.h"

#include "TempFolder.h"

#include "Common/services/Environment.h"
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/sound/XMusic.h"
#include "framework/sound/XSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Vantor::Asset::XAssetLoader;

// The project with its files named by full path, since the test program's
// folder is not the program folder.
std::string ProjectWithFullPaths()
{
    std::ifstream file(TARNEL_BIN_DIR "/Tarnel.assetproject", std::ios::binary);
    std::string project((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string folder = std::string("Z:") + TARNEL_BIN_DIR + "/";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    const std::string from = "File=\"sounds/";
    for (size_t at = project.find(from); at != std::string::npos; at = project.find(from, at)) {
        project.replace(at, from.size(), "File=\"" + folder + "sounds\\");
        at += from.size();
    }
    return project;
}

}  // namespace

TEST(GameSoundsTest, EachEffectSoundsAtItsNormalisedLevelAndStartsWithoutAClick)
{
    testsupport::TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string project = ProjectWithFullPaths();
    ASSERT_TRUE(XAssetLoader::Instance().LoadAssetProjectText(project.data(), project.size()));
    Osk::Service::Environment::Instance().SetService("AssetLoader", &XAssetLoader::Instance());
    for (const char* name : {"Jump", "Carrot", "Menu", "Switch", "Impale.2"}) {
        SCOPED_TRACE(name);
        AudioSession session(folder.Path());
        ASSERT_NE(session.Sound(), nullptr);
        Vantor::Asset::XAsset* asset = XAssetLoader::Instance().Asset(4, name);
        ASSERT_NE(asset, nullptr);
        ASSERT_TRUE(session.WaitForPasses(1));
        EXPECT_TRUE(session.Sound()->Play(reinterpret_cast<XSound::SoundHandle>(asset->Get("Sound")), 0));
        ASSERT_TRUE(session.WaitForPasses(60));
        const Recording recording = session.Finish();
        const size_t start = recording.SoundStart();
        const size_t end = recording.SoundEnd();
        ASSERT_LT(start, end);
        // Normalised to 0.7 of full scale (22937), give or take the mixer's
        // resampling.
        EXPECT_NEAR(recording.Peak(start, end), 22937, 1200);
        // The first millisecond rises from silence.
        EXPECT_LT(recording.Peak(start, start + 44), 22937 / 4);
        // Nothing is left sounding after the effect.
        EXPECT_LT(recording.Peak(end, recording.Size()), Recording::kSilence);
    }
    Osk::Service::Environment::Instance().RemoveService("AssetLoader");
    XAssetLoader::Instance().ReleaseAll();
}

TEST(GameSoundsTest, BothPiecesGoOverTheirLoopSeamWithoutAGapOrAJump)
{
    // The lengths the pieces are written at: 48 beats at 80 a minute, 128
    // at 140.
    const struct {
        const char* file;
        size_t frames;
    } pieces[] = {{"title.ogg", 1587600}, {"ingame.ogg", 2419200}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.file);
        testsupport::TempFolder folder;
        ASSERT_TRUE(folder.Made());
        AudioSession session(folder.Path());
        XMusic* music = session.Music();
        ASSERT_NE(music, nullptr);
        std::string path = std::string("Z:") + TARNEL_BIN_DIR + "/sounds/" + piece.file;
        std::replace(path.begin(), path.end(), '/', '\\');
        EXPECT_TRUE(music->Play(path.c_str()));
        EXPECT_TRUE(music->SetLooping(1));
        ASSERT_TRUE(session.WaitForPasses(static_cast<int>(piece.frames / 512) + 200));
        const Recording recording = session.Finish();
        const size_t start = recording.SoundStart();
        const size_t seam = start + piece.frames;
        ASSERT_GT(recording.Size(), seam + 44100);
        // No gap: no silence longer than half a millisecond around the seam.
        EXPECT_LT(recording.LongestSilence(seam - 4410, seam + 4410), 22u);
        // No jump: the steepest step across the seam is no steeper than the
        // steepest in a second of the piece's middle.
        auto steepest = [&](size_t from, size_t to) {
            int step = 0;
            for (size_t i = from + 1; i < to; ++i) {
                step = std::max(step, std::abs(recording.Samples()[i] - recording.Samples()[i - 1]));
            }
            return step;
        };
        const int middle = steepest(start + piece.frames / 2, start + piece.frames / 2 + 44100);
        EXPECT_LE(steepest(seam - 64, seam + 64), middle * 3 / 2);
        EXPECT_GT(recording.Rms(seam - 2205, seam + 2205), 1000.0);
    }
}
