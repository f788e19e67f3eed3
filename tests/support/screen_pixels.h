// What an X display shows, read over a connection of the test's own instead of by a helper
// program per look (a test that waits for a colour asks many times). Kept apart so that no X
// header meets the platform's own names.
#pragma once

#include <string>

namespace lvtest {

// The colour the display shows at (x, y) as 0xRRGGBB; -1 when it cannot be read (no such
// display, a point off the screen).
long ScreenPixel(const std::string& display, int x, int y);

// How many distinct colours the display shows in the rectangle, cut to the screen; 0 when it
// cannot be read.
int ScreenColours(const std::string& display, int left, int top, int right, int bottom);

} // namespace lvtest
