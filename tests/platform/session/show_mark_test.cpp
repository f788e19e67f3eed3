// SPI_GETSCREENSAVERRUNNING answers for every process of the layer on the display: a show of
// another process counts, and this process's show is seen from outside. Run on a private
// virtual X server (see RanUnderVirtualX).
#include "display/backend.h"
#include "tests/support/screensaver_probe.h"
#include "tests/support/virtual_display.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

BOOL SaverRunning() {
    BOOL running = -1;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0));
    return running;
}

TEST(ShowMark, EveryProcessOnTheDisplayKnowsWhetherAShowRuns) {
    if (lvtest::RanUnderVirtualX(1152, 864))
        return;
    ASSERT_TRUE(lv::display::real_display_running());
    const std::string display = lvtest::CurrentScreen().Display();
    EXPECT_FALSE(SaverRunning());
    {
        // The show of another process.
        lvtest::SelectionHolder other(display, "_LUMIVISTA_SCREENSAVER_RUNNING");
        EXPECT_TRUE(SaverRunning());
    }
    EXPECT_FALSE(SaverRunning());
    // This process's own show, as the others see it; gone with its end.
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    EXPECT_TRUE(lvtest::ShowRunning(display));
    EXPECT_TRUE(SaverRunning());
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    EXPECT_FALSE(lvtest::ShowRunning(display));
    EXPECT_FALSE(SaverRunning());
}

} // namespace
