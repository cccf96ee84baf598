#include "GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

GameRun::GameRun()
{
    const fs::path program = folder_.LinuxPath("program");
    fs::create_directories(program);
    for (const auto& entry : fs::directory_iterator(TARNEL_BIN_DIR)) {
        const fs::path name = entry.path().filename();
        if (name == "Tarnel") {
            // The program folder is found through the executable's own path.
            fs::copy_file(entry.path(), program / name);
        } else if (name.extension() != ".tga") {
            fs::create_symlink(entry.path(), program / name);
        }
    }
    for (const char* sub : {"home", "home/data", "home/config"}) {
        fs::create_directories(folder_.LinuxPath(sub));
    }
}

int GameRun::Run(const std::string& script, const std::string& extraEnvironment)
{
    const std::string scriptPath = folder_.LinuxPath("script.txt");
    const std::string outputPath = folder_.LinuxPath("output.txt");
    std::ofstream(scriptPath) << script;
    // The back-ends' audio libraries keep a few bytes that become unreachable
    // when the libraries are unloaded; leak checking is for the tests of the
    // code itself.
    const std::string command = "cd '" + ProgramFolder() + "' && env HOME='" + folder_.LinuxPath("home") +
                                "' XDG_DATA_HOME='" + folder_.LinuxPath("home/data") + "' XDG_CONFIG_HOME='" +
                                folder_.LinuxPath("home/config") +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNEL_FIXED_FRAME_MS=20"
                                " TARNEL_INPUT_SCRIPT='" +
                                scriptPath + "' ASAN_OPTIONS=detect_leaks=0 " + extraEnvironment +
                                " timeout 120 ./Tarnel >'" + outputPath + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream output(outputPath);
    std::stringstream text;
    text << output.rdbuf();
    output_ = text.str();
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 124) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string GameRun::FindInHome(const std::string& name) const
{
    for (const auto& entry : fs::recursive_directory_iterator(folder_.LinuxPath("home"))) {
        if (entry.path().filename() == name) {
            return entry.path().string();
        }
    }
    return "";
}
