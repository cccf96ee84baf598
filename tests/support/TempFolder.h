// A fresh folder for one test, removed with everything in it when the test
// ends. Files are written and read with POSIX calls, so a test can check what
// the system's own file code did without going through it.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    // The folder's Linux path, and a name in it ("a/b" for subfolders).
    const std::string& Path() const { return path_; }
    std::string LinuxPath(const std::string& relative) const { return path_ + "/" + relative; }
    // The same as the program sees it: "Z:\...\a\b".
    std::string WindowsPath(const std::string& relative) const;

    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string path_;
};

}  // namespace testsupport
