#include "skin/core/skin_bound_image.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_info.h"
#include "skin/core/skin_object.h"
#include "skin/core/skin_regions.h"

void SkinBoundImage::Release() {
    std::lock_guard lock(m_regionLock);
    image.reset();
    if (m_region)
        DeleteObject(m_region);
    m_region = nullptr;
    m_traced = false;
    m_keyed = false;
    width = height = 0;
}

void SkinBoundImage::Set(std::unique_ptr<PxImage> cropped, bool keyed, COLORREF key) {
    Release();
    if (!cropped)
        return;
    std::lock_guard lock(m_regionLock);
    width = static_cast<std::int32_t>(cropped->GetWidth());
    height = static_cast<std::int32_t>(cropped->GetHeight());
    m_keyed = keyed;
    m_key = key;
    image = std::move(cropped);
}

HRGN SkinBoundImage::Region() const {
    std::lock_guard lock(m_regionLock);
    if (!m_traced && m_keyed && image) {
        m_region = GlazeworkRegionFromImage(*image, m_key);
        m_traced = true;
    }
    return m_region;
}

void SkinObject::BindImageRef(SkinData& skin, const SkinImageRef& ref, SkinBoundImage& out) {
    const SkinTransparency transparency = TransparencyOf(&skin);
    out.Release();
    PxImage* source = skin.FindImage(ref);
    if (!source)
        return;
    auto cropped = std::make_unique<PxImage>();
    if (!source->Crop(ref.source.left, ref.source.top, ref.source.right, ref.source.bottom,
                      cropped.get()))
        return;
    out.Set(std::move(cropped), transparency.enabled, transparency.key);
}
