/*
 * Checks the layer's module loading. LoadLibraryA accepts only a bare file name and looks it up in
 * the folder given to SetLibraryFolder. GetProcAddress finds exports and sets ERROR_PROC_NOT_FOUND
 * when a name is absent. GetModuleHandleA(nullptr) gives a handle whose file name is shown under
 * drive Z. The fixture sets the folder before each test and resets it after, because that folder
 * is state shared by every test in the process.
 */
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Points LoadLibraryA at the folder holding the probe library for one test.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { win32layer::SetLibraryFolder(PROBE_LIBRARY_DIR); }
    // Runs after each test so the probe folder set in SetUp does not stay in place for later
    // tests.
    void TearDown() override { win32layer::SetLibraryFolder(""); }
};

TEST_F(LibraryTest, LoadsABareNameFromTheFolderAndFindsItsExport)
{
    HMODULE library = LoadLibraryA("Probe.dll");
    ASSERT_NE(library, nullptr);
    // Through void*, as a function of another type is called on Windows too.
    auto answer = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(library, "ProbeAnswer")));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // A name the library does not export gives null, and the reason is left for GetLastError.
    EXPECT_EQ(GetProcAddress(library, "GetInterface"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(library));
}

struct RefusedName {
    const char* name;
    DWORD error;
};

TEST_F(LibraryTest, RefusesEverythingButABareNameOfAnExistingFile)
{
    // These names expect ERROR_INVALID_NAME: names with either separator, a drive, a dot name, or
    // nothing at all. Only the well-formed bare name of a missing file expects
    // ERROR_MOD_NOT_FOUND.
    const RefusedName cases[] = {
        {"", ERROR_INVALID_NAME},
        {".", ERROR_INVALID_NAME},
        {"..", ERROR_INVALID_NAME},
        {"../Probe.dll", ERROR_INVALID_NAME},
        {"sub/Probe.dll", ERROR_INVALID_NAME},
        {"sub\\Probe.dll", ERROR_INVALID_NAME},
        {"Z:\\tmp\\Probe.dll", ERROR_INVALID_NAME},
        {"/tmp/Probe.dll", ERROR_INVALID_NAME},
        {"Missing.dll", ERROR_MOD_NOT_FOUND},
    };
    for (const RefusedName& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadLibraryA(c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // For a null name only the null result is checked, not the error code.
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(ModuleHandleTest, TheProgramHandleNamesTheProgramFile)
{
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    char name[4096];
    EXPECT_GT(GetModuleFileNameA(program, name, sizeof name), 0u);
    EXPECT_EQ(std::string(name).substr(0, 3), "Z:\\");
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
