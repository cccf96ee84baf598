/*
 * Gives each run its own folder tree and starts the real program there through /bin/sh, with its
 * environment pointed into that tree. Start writes the script and launches the child.
 * WaitForOutput and Finish copy its combined output into output_. Finish then drops the child, so
 * the same folders can serve another Start.
 */
#include "GameRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Longer than any run takes; the game is stopped after it.
constexpr int kLongestRunMs = 120000;

}  // namespace

GameRun::GameRun()
{
    const fs::path program = folder_.LinuxPath("program");
    fs::create_directories(program);
    // Only the top level of the build folder is walked, so subfolders such as data are linked
    // whole rather than file by file.
    for (const auto& entry : fs::directory_iterator(TARNEL_BIN_DIR)) {
        const fs::path name = entry.path().filename();
        if (name == "Tarnel") {
            // The program folder is found through the executable's own path.
            fs::copy_file(entry.path(), program / name);
        } else if (name.extension() != ".tga") {
            fs::create_symlink(entry.path(), program / name);
        }
    }
    // These are the folders that Start hands over as HOME and the XDG variables.
    for (const char* sub : {"home", "home/data", "home/config", "runtime"}) {
        fs::create_directories(folder_.LinuxPath(sub));
    }
    // The layer accepts only a runtime folder nobody else can enter.
    chmod(folder_.LinuxPath("runtime").c_str(), 0700);
}

// game_ is declared after folder_, so the child is destroyed before the temporary folder.
GameRun::~GameRun() = default;

int GameRun::Run(const std::string& script, const std::string& extraEnvironment)
{
    Start(script, extraEnvironment);
    return Finish();
}

void GameRun::Start(const std::string& script, const std::string& extraEnvironment)
{
    const std::string scriptPath = folder_.LinuxPath("script.txt");
    std::ofstream(scriptPath) << script;
    // The back-ends' audio libraries keep a few bytes that become unreachable
    // when the libraries are unloaded; leak checking is for the tests of the
    // code itself.
    const std::string command = "cd '" + ProgramFolder() + "' && exec env HOME='" + folder_.LinuxPath("home") +
                                "' XDG_DATA_HOME='" + folder_.LinuxPath("home/data") + "' XDG_CONFIG_HOME='" +
                                folder_.LinuxPath("home/config") + "' XDG_RUNTIME_DIR='" +
                                folder_.LinuxPath("runtime") +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNEL_FIXED_FRAME_MS=20"
                                " TARNEL_INPUT_SCRIPT='" +
                                scriptPath + "' ASAN_OPTIONS=detect_leaks=0 " + extraEnvironment + " ./Tarnel 2>&1";
    // Cleared so that Output() shows nothing of the previous run until this child's output is
    // read.
    output_.clear();
    game_ = std::make_unique<testsupport::ChildProcess>("/bin/sh", std::vector<std::string>{"-c", command});
}

bool GameRun::WaitForOutput(const std::string& text)
{
    // Returns false when no child is started. output_ is refreshed even on a miss, so a failed
    // assertion can print what was written.
    const bool seen = game_ != nullptr && game_->WaitForOutput(text, kLongestRunMs);
    if (game_ != nullptr) {
        output_ = game_->Output();
    }
    return seen;
}

int GameRun::Finish()
{
    if (game_ == nullptr) {
        return -1;
    }
    const int code = game_->Finish(kLongestRunMs);
    output_ = game_->Output();
    // After this, Finish returns -1 and WaitForOutput returns false until the next Start.
    game_.reset();
    return code;
}

int GameRun::RunBeside(const std::string& program, const std::vector<std::string>& arguments, std::string* output) const
{
    // The second program gets the game's runtime folder as XDG_RUNTIME_DIR.
    testsupport::ChildProcess other(program, arguments, {"XDG_RUNTIME_DIR=" + folder_.LinuxPath("runtime")});
    const int code = other.Finish(kLongestRunMs);
    if (output != nullptr) {
        *output = other.Output();
    }
    return code;
}

std::string GameRun::FindInHome(const std::string& name) const
{
    // Returns the first match of the walk; when several files share the name, which one comes
    // first is unspecified.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.LinuxPath("home"))) {
        if (entry.path().filename() == name) {
            return entry.path().string();
        }
    }
    return "";
}
