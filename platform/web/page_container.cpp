#include "web/page_container.h"

#include "gdi/font_face.h"
#include "gdi/text_render.h"
#include "system/paths.h"
#include "win32/window.h"

#include <algorithm>
#include <cstring>

namespace lv::web {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kMaxPictures = 64;
constexpr std::size_t kMaxImports = 16;
constexpr int kPointsPerInch = 72;
constexpr int kPixelsPerInch = 96;

COLORREF colour_of(const litehtml::web_color& c) {
    return RGB(c.red, c.green, c.blue);
}

bool starts_with(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// The first family of a CSS font list, without quotes.
std::string first_family(const char* list) {
    std::string families = list ? list : "";
    std::string first = families.substr(0, families.find(','));
    first.erase(
        std::remove_if(first.begin(), first.end(), [](char c) { return c == '"' || c == '\''; }),
        first.end());
    const auto start = first.find_first_not_of(" \t");
    const auto end = first.find_last_not_of(" \t");
    return start == std::string::npos ? std::string() : first.substr(start, end - start + 1);
}

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

bool is_local(const std::string& address) {
    return to_lower_ascii(address.substr(0, 5)) == "file:";
}

} // namespace

struct PageContainer::Font {
    LOGFONTA logfont{};
    std::shared_ptr<gdi::FontFace> face;
    HFONT handle = nullptr; // made on first drawing, on the view's thread
    ~Font() {
        if (handle)
            DeleteObject(handle);
    }
};

struct PageContainer::Picture {
    PageImage image;
    HBITMAP bitmap = nullptr; // made on first drawing
    void* bits = nullptr;
    ~Picture() {
        if (bitmap)
            DeleteObject(bitmap);
    }
};

PageContainer::PageContainer(std::string address, FetchBudget& budget)
    : m_address(std::move(address)), m_base(m_address), m_budget(&budget) {}

PageContainer::~PageContainer() = default;

void PageContainer::set_client_size(int width, int height) {
    m_width = width;
    m_height = height;
}

void PageContainer::set_link_handler(std::function<void(const std::string&)> handler) {
    m_linkHandler = std::move(handler);
}

litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                              int weight, litehtml::font_style italic,
                                              unsigned int decoration, litehtml::font_metrics* fm) {
    auto font = std::make_unique<Font>();
    LOGFONTA& log = font->logfont;
    log.lfHeight = -std::clamp(size, 1, 400);
    log.lfWeight = std::clamp(weight, 100, 900);
    log.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    log.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    log.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfQuality = ANTIALIASED_QUALITY;
    const std::string family = first_family(faceName);
    std::strncpy(log.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    font->face = gdi::face_for(log);
    if (!font->face)
        return 0;
    if (fm) {
        const gdi::FontMetrics& metrics = font->face->metrics();
        fm->ascent = metrics.ascent;
        fm->descent = metrics.descent;
        fm->height = metrics.height;
        fm->x_height = std::max(1, metrics.ascent / 2);
        fm->draw_spaces = log.lfUnderline || log.lfStrikeOut;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font.release());
}

void PageContainer::delete_font(litehtml::uint_ptr font) {
    delete reinterpret_cast<Font*>(font);
}

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
    auto* f = reinterpret_cast<Font*>(font);
    if (!f || !text)
        return 0;
    return gdi::line_width(*f->face, gdi::decode_utf8(text));
}

int PageContainer::begin_draw(HDC dc) const {
    const int saved = SaveDC(dc);
    if (!m_clips.empty()) {
        const litehtml::position& clip = m_clips.back();
        IntersectClipRect(dc, clip.left(), clip.top(), clip.right(), clip.bottom());
    }
    return saved;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                              litehtml::uint_ptr font, litehtml::web_color color,
                              const litehtml::position& pos) {
    auto* f = reinterpret_cast<Font*>(font);
    HDC dc = reinterpret_cast<HDC>(hdc);
    if (!f || !text || color.alpha == 0)
        return;
    if (!f->handle)
        f->handle = CreateFontIndirectA(&f->logfont);
    const int saved = begin_draw(dc);
    SelectObject(dc, f->handle);
    SetTextColor(dc, colour_of(color));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, pos.x, pos.y, 0, nullptr, text, static_cast<UINT>(std::strlen(text)), nullptr);
    RestoreDC(dc, saved);
}

int PageContainer::pt_to_px(int pt) const {
    return MulDiv(pt, kPixelsPerInch, kPointsPerInch);
}

int PageContainer::get_default_font_size() const {
    return kDefaultFontSize;
}

const litehtml::tchar_t* PageContainer::get_default_font_name() const {
    return "sans-serif";
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    const litehtml::position& p = marker.pos;
    if (!marker.image.empty()) {
        if (const Picture* picture =
                picture_for(marker.image, marker.baseurl ? marker.baseurl : ""))
            draw_picture(dc, *const_cast<Picture*>(picture), p.x, p.y, p.width, p.height);
        return;
    }
    const int saved = begin_draw(dc);
    const COLORREF colour = colour_of(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_square:
        fill(dc, p.left(), p.top(), p.right(), p.bottom(), colour);
        break;
    case litehtml::list_style_type_circle:
    case litehtml::list_style_type_disc: {
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HBRUSH brush = marker.marker_type == litehtml::list_style_type_disc
                           ? CreateSolidBrush(colour)
                           : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Ellipse(dc, p.left(), p.top(), p.right(), p.bottom());
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        if (marker.marker_type == litehtml::list_style_type_disc)
            DeleteObject(brush);
        break;
    }
    default:
        break; // numbered markers are drawn as text by the page itself
    }
    RestoreDC(dc, saved);
}

bool PageContainer::may_fetch(const std::string& address) const {
    // A page from the network reads nothing of this machine's files.
    return !is_local(address) || is_local(m_address);
}

std::string PageContainer::resolve(const std::string& reference, const std::string& base) const {
    const std::string& from = base.empty() ? m_base : base;
    if (reference.empty())
        return from;
    return litehtml::resolve(litehtml::url(from), litehtml::url(reference)).string();
}

const PageContainer::Picture* PageContainer::picture_for(const std::string& src,
                                                         const std::string& base) const {
    const auto found = m_pictures.find(resolve(src, base));
    return found == m_pictures.end() ? nullptr : found->second.get();
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                               bool /*redraw_on_ready*/) {
    if (!src || !m_budget)
        return;
    const std::string address = resolve(src, baseurl ? baseurl : "");
    if (m_pictures.count(address) || m_pictureRequests >= kMaxPictures || !may_fetch(address))
        return;
    ++m_pictureRequests;
    // A picture that cannot be fetched or decoded is remembered as missing, not asked for again.
    m_pictures[address] = nullptr;
    const Fetched fetched = fetch_resource(address, *m_budget);
    if (!fetched.ok)
        return;
    auto image = decode_page_image(fetched.body);
    if (!image)
        return;
    auto picture = std::make_unique<Picture>();
    picture->image = std::move(*image);
    m_pictures[address] = std::move(picture);
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    sz.width = 0;
    sz.height = 0;
    if (!src)
        return;
    if (const Picture* picture = picture_for(src, baseurl ? baseurl : "")) {
        sz.width = picture->image.width;
        sz.height = picture->image.height;
    }
}

void PageContainer::draw_picture(HDC dc, const Picture& constPicture, int x, int y, int width,
                                 int height) {
    auto& picture = const_cast<Picture&>(constPicture);
    if (width <= 0 || height <= 0)
        return;
    if (!picture.bitmap) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = picture.image.width;
        info.bmiHeader.biHeight = -picture.image.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        picture.bitmap =
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &picture.bits, nullptr, 0);
        if (!picture.bitmap || !picture.bits)
            return;
        std::memcpy(picture.bits, picture.image.pixels.data(),
                    picture.image.pixels.size() * sizeof(std::uint32_t));
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width, height, source, 0, 0, picture.image.width, picture.image.height,
               blend);
    SelectObject(source, old);
    DeleteDC(source);
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    const int saved = begin_draw(dc);
    const litehtml::position& clip = bg.clip_box;
    IntersectClipRect(dc, clip.left(), clip.top(), clip.right(), clip.bottom());
    if (bg.color.alpha != 0)
        fill(dc, clip.left(), clip.top(), clip.right(), clip.bottom(), colour_of(bg.color));
    const Picture* picture = bg.image.empty() ? nullptr : picture_for(bg.image, bg.baseurl);
    const int width = bg.image_size.width, height = bg.image_size.height;
    if (picture && width > 0 && height > 0) {
        int left = bg.position_x, top = bg.position_y;
        int right = left + width, bottom = top + height;
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_y;
        if (repeatX) {
            while (left > clip.left())
                left -= width;
            right = clip.right();
        }
        if (repeatY) {
            while (top > clip.top())
                top -= height;
            bottom = clip.bottom();
        }
        for (int y = top; y < bottom; y += height) {
            for (int x = left; x < right; x += width)
                draw_picture(dc, *picture, x, y, width, height);
        }
    }
    RestoreDC(dc, saved);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool /*root*/) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    const int saved = begin_draw(dc);
    auto visible = [](const litehtml::border& side) {
        return side.width > 0 && side.color.alpha != 0 &&
               side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden;
    };
    const int l = draw_pos.left(), t = draw_pos.top(), r = draw_pos.right(), b = draw_pos.bottom();
    if (visible(borders.top))
        fill(dc, l, t, r, t + borders.top.width, colour_of(borders.top.color));
    if (visible(borders.bottom))
        fill(dc, l, b - borders.bottom.width, r, b, colour_of(borders.bottom.color));
    if (visible(borders.left))
        fill(dc, l, t, l + borders.left.width, b, colour_of(borders.left.color));
    if (visible(borders.right))
        fill(dc, r - borders.right.width, t, r, b, colour_of(borders.right.color));
    RestoreDC(dc, saved);
}

void PageContainer::set_caption(const litehtml::tchar_t*) {}

void PageContainer::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url && *base_url)
        m_base = resolve(base_url, m_address);
}

void PageContainer::link(const std::shared_ptr<litehtml::document>&,
                         const litehtml::element::ptr&) {}

void PageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    if (!url || !m_linkHandler)
        return;
    const std::string target = resolve(url);
    const std::string lower = to_lower_ascii(target);
    // Only what a browser opens leaves the page: no scripts run from a link.
    if (starts_with(lower, "http://") || starts_with(lower, "https://"))
        m_linkHandler(target);
}

void PageContainer::set_cursor(const litehtml::tchar_t*) {}

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (tt == litehtml::text_transform_lowercase)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                               litehtml::tstring& baseurl) {
    text.clear();
    if (!m_budget)
        return;
    const std::string address = resolve(url, baseurl);
    // A sheet is read once: one that imports itself, or a ring of them, ends there.
    if (m_imported.size() >= kMaxImports || !may_fetch(address) ||
        !m_imported.insert(address).second)
        return;
    Fetched fetched = fetch_resource(address, *m_budget);
    if (!fetched.ok)
        return;
    text = std::move(fetched.body);
    baseurl = address;
}

void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                             bool) {
    m_clips.push_back(pos);
}

void PageContainer::del_clip() {
    if (!m_clips.empty())
        m_clips.pop_back();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, m_width, m_height);
}

std::shared_ptr<litehtml::element>
PageContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                              const std::shared_ptr<litehtml::document>&) {
    return nullptr;
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = m_width;
    media.height = m_height;
    media.device_width = GetSystemMetrics(SM_CXSCREEN);
    media.device_height = GetSystemMetrics(SM_CYSCREEN);
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = kPixelsPerInch;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

} // namespace lv::web
