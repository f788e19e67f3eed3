// The run-time result of binding one image reference: the cropped image and, when the skin
// keys its images, the region of its pixels that are not the key colour. Both are made at
// their first use: a skin holds many images that no window of a program ever shows.
#pragma once

#include "win32/win32.h"

#include "imagelib/px_image.h"

#include <cstdint>
#include <memory>
#include <mutex>

struct SkinBoundImage {
    SkinBoundImage() = default;
    ~SkinBoundImage() { Release(); }
    SkinBoundImage(const SkinBoundImage&) = delete;
    SkinBoundImage& operator=(const SkinBoundImage&) = delete;

    // The part `part` of `source` (owned by the skin, which outlives the binding); a keyed
    // skin gives the key colour its solid pixels are told by.
    void Set(PxImage* source, const RECT& part, bool keyed, COLORREF key);
    void Release();

    // Whether there is no image: no source, or a part the source does not hold.
    bool Empty() const { return Image() == nullptr; }
    std::int32_t Width() const;
    std::int32_t Height() const;
    PxImage* Image() const;
    // The region of the solid pixels, or null when the skin keys nothing.
    HRGN Region() const;

private:
    void Cut() const; // under the lock

    mutable std::mutex m_lock;
    PxImage* m_source = nullptr;
    RECT m_part{};
    bool m_keyed = false;
    COLORREF m_key = 0;
    mutable bool m_cut = false;
    mutable std::unique_ptr<PxImage> m_image;
    mutable std::int32_t m_width = 0;
    mutable std::int32_t m_height = 0;
    mutable bool m_traced = false;
    mutable HRGN m_region = nullptr;
};
