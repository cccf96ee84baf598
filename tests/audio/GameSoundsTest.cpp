// The game's own effects from the program folder's asset project, played
// through "Brimsa.dll" onto SDL's disk driver and measured in the recording:
// each sounds at the level it was normalised to and starts without a click.
#include "AudioSession.h"
#include "Recording.h"

#include "TempFolder.h"

#include "Common/services/Environment.h"
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/sound/XSound.h"

#include <gtest/gtest.h>

#include <algorithm>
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
