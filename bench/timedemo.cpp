// The timedemo: the real program Tarnel on the largest level of the content
// for 600 frames under scripted keys, headless and unthrottled, beside the
// floor of the same machine in the same run: an empty frame (clear and
// present) of the renderer at 800x600. It reports the frame time (median
// and 99th percentile), the time from the start of the process to its first
// drawn frame, the peak resident memory of the process, and the time of one
// simulation tick of the same level; each figure with its ratio to the
// floor's median frame. The memory is set beside that of a process of its
// own (this program started with --empty-frames) that only draws the floor's
// empty frames, which is what the OpenGL driver costs. Build without
// sanitizers, run from the build's tests folder with SDL_VIDEODRIVER=offscreen.
#include "GlFunctions.h"
#include "RendererWindow.h"

#include "Common/io/MemoryStream.h"
#include "game/level/Level.h"
#include "tests/support/BlankGameHost.h"
#include "win32/win32.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLevelFrames = 600;
// Space leaves the splash, Return picks "Play Game"; the level's first frame
// follows. Frames before that are the start, not the timedemo.
constexpr int kFirstLevelFrame = 45;

double floorSeconds = 0.0;

int64_t MonotonicNanoseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The largest level of the content: the most cells, layers counted.
fs::path LargestLevel()
{
    fs::path best;
    long bestCells = -1;
    for (const auto& entry : fs::directory_iterator(fs::path(TARNEL_BIN_DIR) / "data")) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        std::istringstream lines(ReadText(entry.path()));
        long width = 0;
        long height = 0;
        long layers = 1;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("l=", 0) == 0) {
                std::sscanf(line.c_str(), "l=%ld,%ld", &width, &height);
            } else if (line.rfind("##", 0) == 0) {
                ++layers;
            }
        }
        const long cells = width * height * layers;
        if (cells > bestCells || (cells == bestCells && entry.path() < best)) {
            bestCells = cells;
            best = entry.path();
        }
    }
    return best;
}

// The floor: an empty frame of the renderer in a window of the game's size.
void BM_Floor_EmptyFrame800x600(benchmark::State& state)
{
    RendererWindow floor("TimedemoFloor", 800, 600);
    state.SetLabel(reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.EmptyFrame();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    floorSeconds = Percentile(frames, 0.5);
    state.counters["median_ms"] = floorSeconds * 1e3;
}
BENCHMARK(BM_Floor_EmptyFrame800x600)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void SetRatio(benchmark::State& state, const char* name, double seconds)
{
    state.counters[std::string(name) + "_ms"] = seconds * 1e3;
    if (floorSeconds > 0.0) {
        state.counters[std::string(name) + "_x_floor"] = seconds / floorSeconds;
    }
}

// One 50 Hz tick of the largest level, the player standing.
void BM_TimedemoTick(benchmark::State& state)
{
    const std::string text = ReadText(LargestLevel());
    BlankGameHost host;
    Level level(host);
    MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
    level.LoadFromStream(stream);
    for (int tick = 0; tick < 50; ++tick) {
        level.Update(Level::kTickSeconds);
    }
    std::vector<double> ticks;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Update(Level::kTickSeconds);
        ticks.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    SetRatio(state, "tick_median", Percentile(ticks, 0.5));
    SetRatio(state, "tick_p99", Percentile(ticks, 0.99));
    state.SetLabel(LargestLevel().filename().string());
}
BENCHMARK(BM_TimedemoTick)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A program folder of its own: the program copied (it finds its content
// beside itself), the rest linked, and a data folder whose first level is
// the largest one.
fs::path MakeProgramFolder(const fs::path& root)
{
    const fs::path program = root / "program";
    fs::create_directories(program / "data");
    for (const auto& entry : fs::directory_iterator(TARNEL_BIN_DIR)) {
        const fs::path name = entry.path().filename();
        if (name == "Tarnel") {
            fs::copy_file(entry.path(), program / name);
        } else if (name != "data" && name.extension() != ".tga") {
            fs::create_symlink(entry.path(), program / name);
        }
    }
    for (const auto& entry : fs::directory_iterator(fs::path(TARNEL_BIN_DIR) / "data")) {
        fs::create_symlink(entry.path(), program / "data" / entry.path().filename());
    }
    fs::remove(program / "data" / "tutorial1a.txt");
    fs::copy_file(LargestLevel(), program / "data" / "tutorial1a.txt");
    for (const char* sub : {"home", "home/data", "home/config"}) {
        fs::create_directories(root / sub);
    }
    return program;
}

// The keys of the run: into the level, then walking round it.
std::string Script()
{
    std::string script = "10 Space down\n11 Space up\n40 Return down\n41 Return up\n";
    const char* keys[] = {"Right", "Down", "Left", "Up"};
    for (int i = 0; i * 60 < kLevelFrames; ++i) {
        const int frame = kFirstLevelFrame + 60 * i;
        const std::string key = keys[i % 4];
        script += std::to_string(frame) + " " + key + " down\n" + std::to_string(frame + 50) + " " + key + " up\n";
    }
    script += std::to_string(kFirstLevelFrame + kLevelFrames + 5) + " quit\n";
    return script;
}

// Runs `file` (with `argument` when not null) from `folder` in the
// environment of the runs, headless and without sound, and waits for it; the
// exit status and the process's peak resident memory in MB.
int RunHeadless(const fs::path& root, const fs::path& folder, const char* file, const char* argument,
                double& residentMB)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "home/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "home/config").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The fixed clock makes the script's frames the same in every
        // run; frames follow each other as fast as they are drawn.
        setenv("TARNEL_FIXED_FRAME_MS", "20", 1);
        setenv("TARNEL_INPUT_SCRIPT", (root / "script.txt").c_str(), 1);
        setenv("TARNEL_FRAME_TIMES", (root / "frames.txt").c_str(), 1);
        freopen("/dev/null", "w", stdout);
        freopen((root / "output.txt").c_str(), "w", stderr);
        execl(file, file, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    residentMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

constexpr const char* kEmptyFramesArgument = "--empty-frames";

// The floor's process: the window and renderer of the floor drawing as many
// empty frames as the game draws, so its memory is measured as the game's.
int RunEmptyFrames()
{
    RendererWindow floor("TimedemoFloor", 800, 600);
    for (int frame = 0; frame < kFirstLevelFrame + kLevelFrames; ++frame) {
        floor.EmptyFrame();
    }
    return 0;
}

void BM_Timedemo(benchmark::State& state)
{
    char pattern[] = "/tmp/tarnel-timedemo-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path root = made;
    const fs::path program = MakeProgramFolder(root);
    std::ofstream(root / "script.txt") << Script();
    const fs::path self = fs::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        double floorMB = 0.0;
        if (RunHeadless(root, program, self.c_str(), kEmptyFramesArgument, floorMB) != 0) {
            state.SkipWithError(("the empty frames ended badly: " + ReadText(root / "output.txt")).c_str());
            break;
        }
        fs::remove(root / "frames.txt");
        const int64_t started = MonotonicNanoseconds();
        double residentMB = 0.0;
        if (RunHeadless(root, program, "./Tarnel", nullptr, residentMB) != 0) {
            state.SkipWithError(("Tarnel ended badly: " + ReadText(root / "output.txt")).c_str());
            break;
        }
        std::vector<int64_t> shown;
        std::istringstream lines(ReadText(root / "frames.txt"));
        for (int64_t value = 0; lines >> value;) {
            shown.push_back(value);
        }
        if (shown.size() < static_cast<size_t>(kFirstLevelFrame + kLevelFrames)) {
            state.SkipWithError("Tarnel drew too few frames");
            break;
        }
        std::vector<double> frames;
        for (int i = kFirstLevelFrame; i < kFirstLevelFrame + kLevelFrames; ++i) {
            frames.push_back(static_cast<double>(shown[i] - shown[i - 1]) / 1e9);
        }
        SetRatio(state, "frame_median", Percentile(frames, 0.5));
        SetRatio(state, "frame_p99", Percentile(frames, 0.99));
        SetRatio(state, "startup", static_cast<double>(shown[0] - started) / 1e9);
        // The floor's process has the renderer alone: the driver's share.
        state.counters["peak_resident_MB"] = residentMB;
        state.counters["floor_resident_MB"] = floorMB;
        state.counters["peak_resident_x_floor"] = residentMB / floorMB;
        state.counters["frames"] = static_cast<double>(shown.size());
    }
    state.SetLabel(LargestLevel().filename().string());
    fs::remove_all(root);
}
BENCHMARK(BM_Timedemo)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The benchmark program, or the floor's process when started with
// kEmptyFramesArgument.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kEmptyFramesArgument) == 0) {
        return RunEmptyFrames();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
