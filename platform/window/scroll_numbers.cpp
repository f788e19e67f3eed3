#include "window/scroll_numbers.h"

#include <algorithm>
#include <climits>

namespace lv::window {
namespace {

int last_position(int maximum, UINT page) {
    const long long last =
        static_cast<long long>(maximum) - std::max<long long>(static_cast<long long>(page) - 1, 0);
    return static_cast<int>(std::clamp<long long>(last, INT_MIN, INT_MAX));
}

void keep_within(ScrollNumbers& n) {
    n.page = page_within_range(n.minimum, n.maximum, n.page);
    n.position = position_within_range(n.minimum, n.maximum, n.page, n.position);
    n.track = position_within_range(n.minimum, n.maximum, n.page, n.track);
}

} // namespace

UINT page_within_range(int minimum, int maximum, UINT page) {
    const long long span = std::max(0LL, static_cast<long long>(maximum) - minimum + 1);
    return static_cast<UINT>(std::min<long long>(page, span));
}

int position_within_range(int minimum, int maximum, UINT page, int position) {
    return std::clamp(position, minimum, std::max(minimum, last_position(maximum, page)));
}

int position_between_ends(int minimum, int maximum, int position) {
    return std::clamp(position, std::min(minimum, maximum), std::max(minimum, maximum));
}

int last_position(const ScrollNumbers& n) {
    return last_position(n.maximum, n.page);
}

bool can_scroll(const ScrollNumbers& n) {
    return last_position(n) > n.minimum;
}

void apply_scroll_info(ScrollNumbers& n, const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        n.minimum = info.nMin;
        n.maximum = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        n.page = info.nPage;
    if (info.fMask & SIF_POS) {
        n.position = info.nPos;
        n.track = info.nPos;
    }
    if (info.fMask & SIF_TRACKPOS)
        n.track = info.nTrackPos;
    keep_within(n);
}

bool read_scroll_info(const ScrollNumbers& n, SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        info.nMin = n.minimum;
        info.nMax = n.maximum;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = n.page;
    if (info.fMask & SIF_POS)
        info.nPos = n.position;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = n.track;
    return (info.fMask & SIF_ALL) != 0;
}

bool valid_scroll_range(int minimum, int maximum) {
    return static_cast<long long>(maximum) - minimum <= 0x7FFFFFFFLL; // MAXLONG
}

} // namespace lv::window
