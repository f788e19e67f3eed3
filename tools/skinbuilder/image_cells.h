// Artwork images hold the states of a piece side by side, in rows of equal cells.
#pragma once

#include "win32/win32.h"

// Cell `index` of a row of `width` by `height` cells whose first cell has its top-left corner at
// (left, top).
constexpr RECT CellInRow(int left, int top, int width, int height, int index) {
    const int x = left + index * width;
    return {x, top, x + width, top + height};
}
