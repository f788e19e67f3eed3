// The run-time result of binding one image reference: the cropped image and, when the skin
// keys its images, the region of its pixels that are not the key colour.
#pragma once

#include "win32/win32.h"

#include "imagelib/px_image.h"

#include <cstdint>
#include <memory>
#include <mutex>

struct SkinBoundImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<PxImage> image;

    SkinBoundImage() = default;
    ~SkinBoundImage() { Release(); }
    SkinBoundImage(const SkinBoundImage&) = delete;
    SkinBoundImage& operator=(const SkinBoundImage&) = delete;

    bool Empty() const { return image == nullptr; }
    void Release();
    // Takes the cropped image; a keyed skin gives the key colour its solid pixels are told by.
    void Set(std::unique_ptr<PxImage> cropped, bool keyed, COLORREF key);
    // The region of the solid pixels, or null when the skin keys nothing. It is traced at its
    // first use: a skin holds many images whose regions no window ever asks for.
    HRGN Region() const;

private:
    bool m_keyed = false;
    COLORREF m_key = 0;
    mutable std::mutex m_regionLock;
    mutable bool m_traced = false;
    mutable HRGN m_region = nullptr;
};
