// Entry of every test executable: checks once that the machine is set up as the program expects
// (Japanese code page, the emulated Windows version the test asked for), then runs the tests.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class SetupCheck : public testing::Environment {
    void SetUp() override {
        ASSERT_EQ(932u, GetACP()) << "tests need the Japanese ANSI code page: run them with LANG=ja_JP.UTF-8";
        const char* want = std::getenv("CVN_WINVER");
        if (want == nullptr || *want == '\0') return;
        OSVERSIONINFOA v = {};
        v.dwOSVersionInfoSize = sizeof v;
        ASSERT_TRUE(GetVersionExA(&v));
        const struct {
            const char* name;
            DWORD platform, major, minor;
        } kinds[] = {{"win95", VER_PLATFORM_WIN32_WINDOWS, 4, 0},
                     {"win98", VER_PLATFORM_WIN32_WINDOWS, 4, 10},
                     {"winme", VER_PLATFORM_WIN32_WINDOWS, 4, 90},
                     {"nt40", VER_PLATFORM_WIN32_NT, 4, 0},
                     {"win2k", VER_PLATFORM_WIN32_NT, 5, 0}};
        for (const auto& k : kinds) {
            if (std::strcmp(k.name, want) != 0) continue;
            ASSERT_EQ(k.platform, v.dwPlatformId) << "Wine did not take the Windows version " << want;
            ASSERT_EQ(k.major, v.dwMajorVersion) << want;
            ASSERT_EQ(k.minor, v.dwMinorVersion) << want;
            return;
        }
        FAIL() << "unknown CVN_WINVER " << want;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new SetupCheck);
    OleInitialize(nullptr);
    InitCommonControls();
    int result = RUN_ALL_TESTS();
    OleUninitialize();
    // CTest runs one test per process by name: a name that matches nothing must not pass as a success.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        fprintf(stderr, "no test matched the filter\n");
        return 1;
    }
    return result;
}
