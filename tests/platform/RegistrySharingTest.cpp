#include "win32/layer.h"
#include "win32/win32.h"

#include "ChildProcess.h"
#include "ScratchRegistry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "config/tarnel-win32/registry";

// The registry file shared with other processes, on a scratch file of its own.
class RegistrySharing : public ::testing::Test {
protected:
    static HKEY Create(const char* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    static LSTATUS SetText(HKEY key, const char* name, const std::string& text)
    {
        return RegSetValueExA(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(text.data()),
                              static_cast<DWORD>(text.size()));
    }
    static std::string Query(HKEY key, const char* name)
    {
        char buffer[512] = {};
        DWORD size = sizeof buffer;
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
            return "<missing>";
        }
        return std::string(buffer, size);
    }
    // The value of `name` in the key at `path`, as a process that starts now reads it.
    static std::string ReadAnew(const char* path, const char* name)
    {
        testsupport::ScratchRegistry::Reload();
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return "<no key>";
        }
        const std::string value = Query(key, name);
        RegCloseKey(key);
        return value;
    }
    void WriteRegistry(const std::string& text) const
    {
        folder_.MakeFolder("config");
        folder_.MakeFolder("config/tarnel-win32");
        folder_.WriteFile(kFile, text);
    }

    testsupport::ScratchRegistry scratch_;
    const testsupport::TempFolder& folder_ = scratch_.Folder();
};

// Two of the writers read the file anew before each write, as programs that
// start again would; the others read it once.
TEST_F(RegistrySharing, FourProcessesWritingAtOnceKeepEveryValue)
{
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 200;
    std::vector<std::unique_ptr<testsupport::ChildProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        std::vector<std::string> arguments = {"w" + std::to_string(i), std::to_string(kValuesEach)};
        if (i % 2 == 1) {
            arguments.emplace_back("reload");
        }
        writers.push_back(std::make_unique<testsupport::ChildProcess>(REGISTRY_WRITER_PROBE, arguments));
        ASSERT_TRUE(writers.back()->Started());
    }
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->WaitForOutput("written", 120000)) << writer->Output();
    }

    testsupport::ScratchRegistry::Reload();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tarnel Writers", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, static_cast<DWORD>(kWriters * kValuesEach));
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValuesEach; ++i) {
            const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
            DWORD value = 0;
            DWORD size = sizeof value;
            ASSERT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                      ERROR_SUCCESS)
                << name;
            EXPECT_EQ(value, static_cast<DWORD>(i)) << name;
        }
    }
    RegCloseKey(key);
}

TEST_F(RegistrySharing, ASaveAppliesOnlyItsOwnChangesToTheFileAsItIsNow)
{
    HKEY key = Create("Software\\Tarnel Writers");
    ASSERT_EQ(SetText(key, "mine", "1"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "kept", "2"), ERROR_SUCCESS);
    {
        testsupport::ChildProcess other(REGISTRY_WRITER_PROBE, {"other", "1"});
        ASSERT_TRUE(other.WaitForOutput("written", 60000)) << other.Output();
    }
    // This process has not seen the other's value and deletes one of its own.
    EXPECT_EQ(Query(key, "other-0"), "<missing>");
    ASSERT_EQ(RegDeleteValueA(key, "mine"), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(ReadAnew("Software\\Tarnel Writers", "mine"), "<missing>");
    EXPECT_EQ(ReadAnew("Software\\Tarnel Writers", "kept"), "2");
    EXPECT_EQ(ReadAnew("Software\\Tarnel Writers", "other-0"), std::string("\0\0\0\0", 4));
}

TEST_F(RegistrySharing, TheFileHasAnEndLineAndNoTemporaryFileStays)
{
    HKEY key = Create("Software\\Ends");
    ASSERT_EQ(SetText(key, "v", "x"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string text = folder_.ReadFile(kFile);
    EXPECT_EQ(text.rfind("tarnel-win32 registry 2\n", 0), 0u) << text;
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 5), "\nend\n") << text;
    EXPECT_FALSE(folder_.Exists(std::string(kFile) + ".new-" + std::to_string(getpid())));
}

TEST_F(RegistrySharing, ASaveRemovesTheTemporaryFilesOfProcessesThatAreGone)
{
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_GT(gone, 0);
    int status = 0;
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    const std::string stale = std::string(kFile) + ".new-" + std::to_string(gone);
    const std::string running = std::string(kFile) + ".new-" + std::to_string(getppid());
    const std::string other = std::string(kFile) + ".new-notes";
    WriteRegistry("");
    for (const std::string& name : {stale, running, other}) {
        folder_.WriteFile(name, "half a registry");
    }

    HKEY key = Create("Software\\Stale");
    RegCloseKey(key);
    EXPECT_FALSE(folder_.Exists(stale));
    EXPECT_TRUE(folder_.Exists(running));  // its process may still be saving
    EXPECT_TRUE(folder_.Exists(other));
}

TEST_F(RegistrySharing, FilesCutShortAreKeptAsNumberedCopies)
{
    HKEY key = Create("Software\\Cut");
    ASSERT_EQ(SetText(key, "First", "111"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "Long", "aaaaaa"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string whole = folder_.ReadFile(kFile);
    const size_t longLine = whole.find("value :Long ");
    ASSERT_NE(longLine, std::string::npos) << whole;

    // Cut at a line boundary: the lines before are read, the file is copied.
    const std::string atLine = whole.substr(0, longLine);
    WriteRegistry(atLine);
    EXPECT_EQ(ReadAnew("Software\\Cut", "First"), "111");
    EXPECT_EQ(ReadAnew("Software\\Cut", "Long"), "<missing>");
    EXPECT_EQ(folder_.ReadFile(std::string(kFile) + ".bad"), atLine);

    // Cut inside the line: its shortened value is not read; the first copy stays.
    const std::string inLine = whole.substr(0, whole.find('\n', longLine) - 4);
    WriteRegistry(inLine);
    EXPECT_EQ(ReadAnew("Software\\Cut", "Long"), "<missing>");
    EXPECT_EQ(folder_.ReadFile(std::string(kFile) + ".bad"), atLine);
    EXPECT_EQ(folder_.ReadFile(std::string(kFile) + ".bad.2"), inLine);

    // The same damaged file read again makes no further copy.
    EXPECT_EQ(ReadAnew("Software\\Cut", "First"), "111");
    EXPECT_FALSE(folder_.Exists(std::string(kFile) + ".bad.3"));

    // A file of the first version has no end line and reads cleanly.
    WriteRegistry("tarnel-win32 registry 1\nkey HKEY_CURRENT_USER\\Software\\Old\nvalue :v 3 :61\n");
    EXPECT_EQ(ReadAnew("Software\\Old", "v"), "a");
    EXPECT_FALSE(folder_.Exists(std::string(kFile) + ".bad.3"));
}

struct NameCase {
    const char* name;    // as written in the file
    const char* readAs;  // the key name it opens as, or null when refused
};

TEST_F(RegistrySharing, NamesTheWriterNeverWritesAreRefused)
{
    const NameCase cases[] = {
        {"a%00e4", "a\xE4"},   // escaped as the writer escapes it
        {"a%0025b", "a%b"},    // "%" itself
        {"a%005cb", nullptr},  // a backslash would split the key on the next save
        {"a%0000b", nullptr},  // no name holds a NUL
        {"%0041", nullptr},    // printable ASCII is written as it is
        {"a%00E4", nullptr},   // the writer's digits are lowercase
        {"a\xE4", nullptr},    // other bytes are written escaped
        {"a%00e", nullptr},    // cut short
    };
    for (const NameCase& c : cases) {
        WriteRegistry(std::string("tarnel-win32 registry 2\nkey HKEY_CURRENT_USER\\Software\\") + c.name +
                      "\nvalue :v 3 :61\nend\n");
        testsupport::ScratchRegistry::Reload();
        HKEY software = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
        DWORD subKeys = 0;
        RegQueryInfoKeyA(software, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(software);
        EXPECT_EQ(subKeys, c.readAs != nullptr ? 2u : 1u) << c.name;  // "Microsoft" is always there
        if (c.readAs != nullptr) {
            EXPECT_EQ(ReadAnew((std::string("Software\\") + c.readAs).c_str(), "v"), "a") << c.name;
        }
    }
    WriteRegistry("tarnel-win32 registry 2\nkey HKEY_CURRENT_USER\\Software\\Names\n"
                  "value :a%0000 3 :61\nvalue :b%005cc 3 :62\nvalue :d\\e 3 :63\nend\n");
    EXPECT_EQ(ReadAnew("Software\\Names", std::string("a\0", 2).c_str()), "<missing>");
    EXPECT_EQ(ReadAnew("Software\\Names", "b\\c"), "<missing>");
    EXPECT_EQ(ReadAnew("Software\\Names", "d\\e"), "c");
}

TEST_F(RegistrySharing, KeysDeeperThanWindowsAllowsAreRefused)
{
    // 512 levels below the root, Software being the first.
    std::string deepest = "Software";
    for (int level = 1; level < 512; ++level) {
        deepest += "\\k";
    }
    for (const std::string& path : {deepest, deepest + "\\k"}) {
        WriteRegistry("tarnel-win32 registry 2\nkey HKEY_CURRENT_USER\\" + path + "\nvalue :v 3 :61\nend\n");
        EXPECT_EQ(ReadAnew(path.c_str(), "v"), path == deepest ? "a" : "<no key>") << path.size();
    }
}

TEST_F(RegistrySharing, AFailedSaveIsTheCallsFailure)
{
    folder_.MakeFolder("config");
    folder_.MakeFolder("config/tarnel-win32");
    folder_.MakeFolder(kFile);  // the registry file's place is taken by a folder
    testsupport::ScratchRegistry::Reload();

    const BYTE one = 1;
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_BINARY, &one, 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(HKEY_CURRENT_USER, "v"), ERROR_ACCESS_DENIED);
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(folder_.Exists(std::string(kFile) + ".new-" + std::to_string(getpid())));
}

}  // namespace
