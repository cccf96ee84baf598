// A program started by a test, with its standard output read through a pipe.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // Starts `program` with `arguments`; `environment` entries ("NAME=value")
    // are added to the test's own environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();  // stops the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Reads standard output until `text` has appeared or `timeoutMs` passed.
    bool WaitForOutput(const std::string& text, int timeoutMs);
    // Reads standard output to its end and waits for the program to end, at
    // most `timeoutMs` in all; its exit code, or -1 when it was stopped by a
    // signal or had to be stopped.
    int Finish(int timeoutMs);
    const std::string& Output() const { return output_; }

private:
    // Reads what is there by the deadline; false at the output's end or when
    // the deadline has passed.
    bool ReadMore(std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int stdoutFd_ = -1;
    std::string output_;
};

}  // namespace testsupport
