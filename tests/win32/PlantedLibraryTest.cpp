// The program run from a folder that also holds DLLs named like Windows' own ones it loads while
// it runs (tests/win32/PlantedLibrary.cpp, copied under each name): none of them may be loaded,
// with a screen reader running so that every such load happens.
#include <string>
#include <vector>

#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

// The DLLs the program or the system services it starts load at run time.
const wchar_t* const Planted[] = {L"uiautomationcore.dll", L"oleaut32.dll", L"ole32.dll",
                                  L"oleacc.dll", L"windowscodecs.dll", L"shcore.dll"};

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const std::wstring program(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return program.substr(0, program.rfind(L'\\') + 1);
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH];
    return std::wstring(path, GetSystemDirectoryW(path, MAX_PATH)) + L'\\';
}

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class PlantedLibraryTest : public ProgramTest {
protected:
    void SetUp() override {
        for (const wchar_t* name : Planted) {
            ASSERT_TRUE(Exists(ProgramFolder() + name)) << Wide("no planted ") << name;
            DeleteFileW((ProgramFolder() + name + L".loaded").c_str());
        }
        SystemParametersInfoW(SPI_GETSCREENREADER, 0, &before_, 0);
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, 0));
        ProgramTest::SetUp();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        SystemParametersInfoW(SPI_SETSCREENREADER, before_, nullptr, 0);
    }
    BOOL before_ = FALSE;
};

TEST_F(PlantedLibraryTest, NoneIsLoadedWhileTheProgramRuns) {
    Click(control("Command1"));
    Click(control("Text1"));
    Type(L"Z");
    Click(control("Command2"));  // a verdict, read out
    Click(control("Command5"));  // the rules window, its picture decoded
    Click(control("Command6"));
    ASSERT_NE(program_->rulesWindow(), nullptr);
    ASSERT_TRUE(program_->screenReader().servicesLoaded());
    ASSERT_GE(program_->screenReader().readOutCount(), 1u);

    std::vector<std::wstring> loaded;
    for (const wchar_t* name : Planted) {
        EXPECT_FALSE(Exists(ProgramFolder() + name + L".loaded")) << "planted " << Lower(name)
                                                                  << " was loaded";
        if (HMODULE module = GetModuleHandleW(name)) {
            wchar_t path[MAX_PATH];
            const std::wstring from(path, GetModuleFileNameW(module, path, MAX_PATH));
            EXPECT_EQ(Lower(from), Lower(SystemFolder() + name));
            loaded.push_back(name);
        }
    }
    // The loads did happen: from the system folder.
    EXPECT_NE(GetModuleHandleW(L"uiautomationcore.dll"), nullptr);
    EXPECT_NE(GetModuleHandleW(L"ole32.dll"), nullptr);
}

}  // namespace
}  // namespace limaris::win32::testing
