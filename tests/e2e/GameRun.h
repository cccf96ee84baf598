// One run of the real program Tarnel from a program folder of its own: the
// program copied (its folder is where it finds its content and writes its
// screenshots), everything else of the build's program folder linked, and a
// home, data and configuration folder of its own, so that runs share nothing.
#pragma once

#include "TempFolder.h"

#include <string>

class GameRun {
public:
    GameRun();

    // Writes the input script and runs the program headless under the fixed
    // frame clock; the exit code, or -1 when it did not end by itself.
    int Run(const std::string& script, const std::string& extraEnvironment = "");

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
    std::string output_;
};
