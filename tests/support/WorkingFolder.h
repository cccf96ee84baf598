// Makes a folder the process's current folder for the lifetime of the object
// and puts the previous current folder back afterwards.
#pragma once

#include <string>

namespace testsupport {

class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool Entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};

}  // namespace testsupport
