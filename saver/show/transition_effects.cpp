// What every effect shares beyond its drawing area, and the plain copy: the effect of id 0.
#include "saver/show/transition_effects.h"

#include <cstdlib>

namespace {

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kUnixEpochInFiletime = 116444736000000000ull;

} // namespace

void seed_random_from_clock() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    ULONGLONG seconds =
        ticks > kUnixEpochInFiletime ? (ticks - kUnixEpochInFiletime) / 10000000 : 0;
    std::srand(static_cast<unsigned>(seconds));
}

BOOL CTransitionEngine::CopyAll(HDC srcDC, int srcX, int srcY, HDC dstDC, int dstX, int dstY,
                                int width, int height, int, int) {
    EffectArea area{*this, srcDC, srcX, srcY, dstDC, dstX, dstY, width, height};
    area.copy_all();
    return TRUE;
}
