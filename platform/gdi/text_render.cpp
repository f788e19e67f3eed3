#include "gdi/text_render.h"

#include "gdi/font.h"

#include <algorithm>

namespace lv::gdi {
namespace {

std::mutex g_face_mutex;

int advance_of(FontFace& face, char32_t c, int x_from_start, int tab_width) {
    if (c == U'\t' && tab_width > 0) {
        return tab_width - x_from_start % tab_width;
    }
    return face.advance(c);
}

Pixel blended(Pixel colour, Pixel d, Pixel a) {
    Pixel result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        Pixel s = (colour >> shift) & 0xFF;
        Pixel dd = (d >> shift) & 0xFF;
        result |= ((s * a + dd * (255 - a) + 127) / 255) << shift;
    }
    return result;
}

// Coverage rows of `stride` bytes, `at` its top-left pixel, blended into rectangle r.
void blend_coverage(const Target& t, const RECT& r, const std::uint8_t* coverage,
                    std::size_t stride, POINT at, Pixel colour) {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* cov = coverage + static_cast<std::size_t>(y - at.y) * stride - at.x;
        Pixel* out = t.surface->row(y);
        for (int x = r.left; x < r.right; ++x) {
            Pixel a = cov[x];
            if (a == 0) {
                continue;
            }
            if (t.monochrome) {
                if (a >= 128) {
                    out[x] = colour;
                }
                continue;
            }
            out[x] = a == 255 ? colour : blended(colour, out[x], a);
        }
    }
}

// Only the parts of the glyph inside the area are touched; a large glyph is rendered for those
// parts alone.
void blend_glyph(const Target& t, const Region& area, FontFace& face, char32_t code, int pen_x,
                 int baseline, Pixel colour) {
    const Glyph& g = face.glyph(code);
    const long long left = static_cast<long long>(pen_x) + g.left;
    const long long top = static_cast<long long>(baseline) - g.top;
    for (const RECT& c : area.rects()) {
        RECT r{static_cast<LONG>(std::max<long long>(left, c.left)),
               static_cast<LONG>(std::max<long long>(top, c.top)),
               static_cast<LONG>(std::min<long long>(left + g.width, c.right)),
               static_cast<LONG>(std::min<long long>(top + g.height, c.bottom))};
        if (r.left >= r.right || r.top >= r.bottom) {
            continue;
        }
        if (!g.large) {
            blend_coverage(t, r, g.coverage.data(), static_cast<std::size_t>(g.width),
                           POINT{static_cast<LONG>(left), static_cast<LONG>(top)}, colour);
            continue;
        }
        const RECT piece{static_cast<LONG>(r.left - left), static_cast<LONG>(r.top - top),
                         static_cast<LONG>(r.right - left), static_cast<LONG>(r.bottom - top)};
        const std::vector<std::uint8_t> coverage = face.coverage(code, piece);
        blend_coverage(t, r, coverage.data(), static_cast<std::size_t>(r.right - r.left),
                       POINT{r.left, r.top}, colour);
    }
}

} // namespace

std::shared_ptr<FontFace> face_of(const DeviceContext& dc) {
    Font* font = dc.state.font.get();
    if (!font) {
        return nullptr;
    }
    std::lock_guard lock(g_face_mutex);
    if (!font->face) {
        font->face = face_for(font->logfont);
    }
    return font->face;
}

int pen_after(int pen, int step) {
    constexpr long long kFarthest = 1 << 30;
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(pen) + step, -kFarthest, kFarthest));
}

int line_width(FontFace& face, const std::u32string& text, int tab_width) {
    int x = 0;
    for (char32_t c : text) {
        x = pen_after(x, advance_of(face, c, x, tab_width));
    }
    return x;
}

void draw_line(Painter& painter, FontFace& face, int x, int y, const TextLine& line,
               const RECT* clip, int tab_width, const INT* advances) {
    const Target& t = painter.target();
    if (!t.surface) {
        return;
    }
    const DeviceContext& dc = painter.dc();
    const FontMetrics& m = face.metrics();
    std::vector<int> pens(line.text.size() + 1, 0);
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        int step = advances ? advances[i] : advance_of(face, line.text[i], pens[i], tab_width);
        pens[i + 1] = pen_after(pens[i], step);
    }
    int width = pens.back();
    int sx = x + t.offset.x;
    int sy = y + t.offset.y;
    RECT cell{sx, sy, pen_after(sx, width), pen_after(sy, m.height)};
    Region area = t.clip;
    if (clip) {
        area = area.intersected(Region(RECT{clip->left + t.offset.x, clip->top + t.offset.y,
                                            clip->right + t.offset.x, clip->bottom + t.offset.y}));
    }
    // Glyphs may reach outside their cell (italic overhang, accents).
    RECT touched{pen_after(cell.left, -m.height), pen_after(cell.top, -m.height / 2),
                 pen_after(cell.right, m.height), pen_after(cell.bottom, m.height / 2)};
    DrawScope scope(t, touched);
    Pixel colour = pixel_from_colorref(dc.state.text_colour);
    Pixel bk = pixel_from_colorref(dc.state.bk_colour);
    if (t.monochrome) {
        colour = mono_of(colour);
        bk = mono_of(bk);
    }
    if (dc.state.bk_mode == OPAQUE && width > 0) {
        Pattern fill;
        fill.none = false;
        fill.solid = bk;
        fill_area(t, area.intersected(Region(cell)), fill, R2_COPYPEN);
    }
    Region glyph_area = area.intersected(Region(touched));
    int baseline = sy + m.ascent;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        char32_t c = line.text[i];
        if (c == U'\t' || c == U'\r' || c == U'\n') {
            continue;
        }
        blend_glyph(t, glyph_area, face, c, sx + pens[i], baseline, colour);
    }
    Pattern ink;
    ink.none = false;
    ink.solid = colour;
    std::vector<RECT> lines;
    const LOGFONTA& log = dc.state.font->logfont;
    int thickness = m.underline_thickness;
    if (log.lfUnderline && width > 0) {
        lines.push_back(RECT{sx, baseline + m.underline_position, sx + width,
                             baseline + m.underline_position + thickness});
    }
    if (log.lfStrikeOut && width > 0) {
        lines.push_back(RECT{sx, baseline - m.strikeout_position, sx + width,
                             baseline - m.strikeout_position + thickness});
    }
    for (std::size_t i : line.underlined) {
        if (i < line.text.size()) {
            lines.push_back(RECT{sx + pens[i], baseline + m.underline_position, sx + pens[i + 1],
                                 baseline + m.underline_position + thickness});
        }
    }
    if (!lines.empty()) {
        fill_area(t, glyph_area.intersected(Region::from_rects(lines)), ink, R2_COPYPEN);
    }
}

} // namespace lv::gdi
