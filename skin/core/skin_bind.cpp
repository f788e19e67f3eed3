#include "skin/core/skin_bound_image.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_info.h"
#include "skin/core/skin_object.h"
#include "skin/core/skin_regions.h"

void SkinBoundImage::Release() {
    std::lock_guard lock(m_lock);
    m_image.reset();
    if (m_region)
        DeleteObject(m_region);
    m_region = nullptr;
    m_source = nullptr;
    m_cut = m_traced = m_keyed = false;
    m_width = m_height = 0;
}

void SkinBoundImage::Set(PxImage* source, const RECT& part, bool keyed, COLORREF key) {
    Release();
    std::lock_guard lock(m_lock);
    m_source = source;
    m_part = part;
    m_keyed = keyed;
    m_key = key;
}

void SkinBoundImage::Cut() const {
    if (m_cut)
        return;
    m_cut = true;
    if (!m_source)
        return;
    auto cropped = std::make_unique<PxImage>();
    if (!m_source->Crop(m_part.left, m_part.top, m_part.right, m_part.bottom, cropped.get()))
        return;
    m_width = static_cast<std::int32_t>(cropped->GetWidth());
    m_height = static_cast<std::int32_t>(cropped->GetHeight());
    m_image = std::move(cropped);
}

PxImage* SkinBoundImage::Image() const {
    std::lock_guard lock(m_lock);
    Cut();
    return m_image.get();
}

std::int32_t SkinBoundImage::Width() const {
    std::lock_guard lock(m_lock);
    Cut();
    return m_width;
}

std::int32_t SkinBoundImage::Height() const {
    std::lock_guard lock(m_lock);
    Cut();
    return m_height;
}

HRGN SkinBoundImage::Region() const {
    std::lock_guard lock(m_lock);
    Cut();
    if (!m_traced && m_keyed && m_image) {
        m_region = GlazeworkRegionFromImage(*m_image, m_key);
        m_traced = true;
    }
    return m_region;
}

void SkinObject::BindImageRef(SkinData& skin, const SkinImageRef& ref, SkinBoundImage& out) {
    const SkinTransparency transparency = TransparencyOf(&skin);
    out.Set(skin.FindImage(ref), ref.source, transparency.enabled, transparency.key);
}
