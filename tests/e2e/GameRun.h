// One run of the real program Tarnel from a program folder of its own: the
// program copied (its folder is where it finds its content and writes its
// screenshots), everything else of the build's program folder linked, and a
// home, data, configuration and runtime folder of its own, so that runs share
// nothing, not even the windows other programs can find.
#pragma once

#include "ChildProcess.h"
#include "TempFolder.h"

#include <memory>
#include <string>
#include <vector>

class GameRun {
public:
    GameRun();
    ~GameRun();

    // Writes the input script and runs the program headless under the fixed
    // frame clock; the exit code, or -1 when it did not end by itself.
    int Run(const std::string& script, const std::string& extraEnvironment = "");

    // The same in steps, for a test that acts while the program runs: Start
    // returns at once, WaitForOutput reads what the program writes on standard
    // error and output until `text` appears (false when it ends or takes
    // too long first), Finish waits for its end as Run does.
    void Start(const std::string& script, const std::string& extraEnvironment = "");
    bool WaitForOutput(const std::string& text);
    int Finish();

    // Runs another program beside the game, seeing the game's windows; its
    // exit code, and its standard output in `output`.
    int RunBeside(const std::string& program, const std::vector<std::string>& arguments, std::string* output) const;

    // The program folder and the user's data folder ("vantor.cfg" is kept
    // there), as Linux paths.
    std::string ProgramFolder() const { return folder_.LinuxPath("program"); }
    std::string ProgramFile(const std::string& name) const { return ProgramFolder() + "/" + name; }
    // The path of a file called name anywhere under the home folder, or ""
    // when there is none.
    std::string FindInHome(const std::string& name) const;
    // What the program wrote on standard error and output in its last run.
    const std::string& Output() const { return output_; }

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<testsupport::ChildProcess> game_;
    std::string output_;
};
