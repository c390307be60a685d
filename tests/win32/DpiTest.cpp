#include "Dpi.h"
#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

using MonitorDpiTest = ProgramTest;

// Windows 8.1 has no GetDpiForWindow: the window's density then comes from its monitor
// (GetDpiForMonitor), which must be the screen's, 96 dots per inch unless the run says otherwise.
TEST_F(MonitorDpiTest, IsTheScreensDensity) {
    const int screen = ScreenDpi != 0 ? ScreenDpi : 96;
    EXPECT_EQ(MonitorDpi(main()), screen);
    EXPECT_EQ(WindowDpi(main()), screen);
}

}  // namespace
}  // namespace limaris::win32::testing
