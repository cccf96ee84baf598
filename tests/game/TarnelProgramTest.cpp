#include "UiFixture.h"

#include "game/app/Tarnel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// An input service whose virtual key for key number n is 1000 + n.
class MappingInput : public KeyInput {
public:
    int MapKeyToVKey(int key) const override { return 1000 + key; }
    bool HasJoystick() const override { return joystick; }
    bool joystick = false;
};

// The game application with a test input service in place of the back-end.
class GameWithInput : public Tarnel {
public:
    explicit GameWithInput(Vantor::XInput* input) { input_ = input; }
    ~GameWithInput() override { input_ = nullptr; }
};

TEST(TarnelDefaults, BindingsAndVolumesWithoutConfiguration)
{
    struct Case {
        bool joystick;
        std::vector<int> keys;
    };
    const std::vector<Case> cases = {{false, {203, 205, 200, 208, 29, 1, 19}},
                                     {true, {219, 220, 221, 222, 223, 224, 225}}};
    for (const Case& c : cases) {
        MappingInput input;
        input.joystick = c.joystick;
        GameWithInput game(&input);
        game.ApplyDefaultSettings();
        for (uint32_t action = 0; action < 7; ++action) {
            EXPECT_EQ(static_cast<uint32_t>(1000 + c.keys[action]), game.BoundKey(action)) << action;
        }
        EXPECT_EQ(100u, game.GetVarUI("FX.Volume"));
        EXPECT_EQ(80u, game.GetVarUI("Music.Volume"));
    }
}

TEST(TarnelDefaults, ConfigurationWithActionZeroIsLeftAlone)
{
    MappingInput input;
    GameWithInput game(&input);
    game.Framework::SetBinding(0, 42);
    game.LocalRegistry::SetVarI("Music.Volume", 30);
    game.ApplyDefaultSettings();
    EXPECT_EQ(42u, game.BoundKey(0));
    EXPECT_EQ(0u, game.BoundKey(1));
    EXPECT_EQ(30u, game.GetVarUI("Music.Volume"));
    // Without action 0 the defaults come back over every action.
    game.Framework::RemoveBinding(0);
    game.Framework::SetBinding(3, 7);
    game.ApplyDefaultSettings();
    EXPECT_EQ(1000u + 208u, game.BoundKey(3));
    EXPECT_EQ(80u, game.GetVarUI("Music.Volume"));
}

// The real program, headless on the project's content: Space leaves the
// splash, Escape in the menu quits. Only the menu ends the program on
// Escape, so an exit shows that the menu was reached.
TEST(TarnelProgram, HeadlessRunReachesTheMenuAndQuits)
{
    const char* scratchVariable = std::getenv("TARNEL_SCRATCH_DIR");
    const std::filesystem::path scratch = scratchVariable != nullptr ? scratchVariable : "/tmp";
    const std::filesystem::path home = scratch / "tarnel-program-home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::filesystem::path script = home / "script.txt";
    std::ofstream(script) << "30 Space down\n31 Space up\n60 Escape down\n61 Escape up\n";
    // The back-ends' audio libraries keep a few bytes that become
    // unreachable when the libraries are unloaded; leak checking is for the
    // tests of the code itself.
    const std::string command = "cd '" + std::string(TARNEL_BIN_DIR) + "' && env HOME='" + home.string() +
                                "' XDG_DATA_HOME='" + (home / "data").string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNEL_FIXED_FRAME_MS=20"
                                " TARNEL_INPUT_SCRIPT='" +
                                script.string() + "' ASAN_OPTIONS=detect_leaks=0 timeout 120 ./Tarnel";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    bool written = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        written = written || entry.path().filename() == "vantor.cfg";
    }
    EXPECT_TRUE(written);
}

TEST(TarnelProgram, WithoutADisplayItEndsWithAClearLineAndAFailure)
{
    const std::string command = "cd '" + std::string(TARNEL_BIN_DIR) +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=detect_leaks=0 timeout 60 ./Tarnel 2>&1 >/dev/null; echo \"rc=$?\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::vector<std::string> lines;
    char line[512] = {};
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        lines.emplace_back(line);
    }
    pclose(pipe);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("rc=1\n", lines.back());
    EXPECT_EQ("Tarnel: the game could not start its renderer (is a display available?)\n", lines[lines.size() - 2]);
}

}  // namespace
