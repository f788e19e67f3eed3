// The Windows metafile front end: 16-bit records (size in words, function, parameters in
// reverse order of the call's arguments) into the player's records. Every size and count is
// checked against the record it lies in; records the player has no use for are skipped.
#include "gdi/metafile_picture.h"
#include "util/le_bytes.h"
#include "util/utf16.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace lv::gdi {
namespace {

constexpr std::uint16_t kHeaderWords = 9;

enum WmfFunction : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

// The parameters of one record, read as 16-bit words from the front.
class Params {
public:
    explicit Params(std::span<const std::uint8_t> bytes) : m_reader(bytes), m_bytes(bytes) {}
    std::int32_t i16() {
        std::int16_t v = 0;
        m_reader.i16(v);
        return v;
    }
    std::int32_t u16() {
        std::uint16_t v = 0;
        m_reader.u16(v);
        return v;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        m_reader.u32(v);
        return v;
    }
    bool ok() const { return m_reader.ok(); }
    std::size_t remaining() const { return m_reader.remaining(); }
    std::span<const std::uint8_t> rest() const { return m_bytes.subspan(m_reader.position()); }
    bool bytes(std::string& out, std::size_t count) {
        std::span<const std::uint8_t> v;
        if (!m_reader.view(v, count)) {
            return false;
        }
        out.assign(v.begin(), v.end());
        return true;
    }
    bool skip(std::size_t count) { return m_reader.skip(count); }

private:
    ByteReader m_reader;
    std::span<const std::uint8_t> m_bytes;
};

// Single-byte text as UTF-8, each byte taken as the character of that number.
std::string latin1_to_utf8(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        append_utf8(out, c);
    }
    return out;
}

// Record parameters as the file keeps them: the call's arguments last first. Each struct lists
// its fields in file order and reads them through the record's checked reader; those that make
// one player record whole fill it, and tell what part of the picture the drawing reaches.
struct WmfValue { // a mode, a level or a slot
    std::int32_t value{0};
    void read(Params& p) { value = p.i16(); }
    void fill(MetaRecord& r) const { r.set_value(value); }
};

struct WmfPair { // a point, an extent or an offset
    std::int32_t y{0}, x{0};
    void read(Params& p) {
        y = p.i16();
        x = p.i16();
    }
    void fill(MetaRecord& r) const { r.set_point(x, y); }
    MetaBox reach() const { return {x, y, x, y}; }
};

struct WmfScale {
    std::int32_t y_denom{0}, y_num{0}, x_denom{0}, x_num{0};
    void read(Params& p) {
        y_denom = p.i16();
        y_num = p.i16();
        x_denom = p.i16();
        x_num = p.i16();
    }
    void fill(MetaRecord& r) const { r.set_scale(x_num, x_denom, y_num, y_denom); }
};

struct WmfBox {
    std::int32_t bottom{0}, right{0}, top{0}, left{0};
    void read(Params& p) {
        bottom = p.i16();
        right = p.i16();
        top = p.i16();
        left = p.i16();
    }
    MetaBox box() const { return {left, top, right, bottom}; }
    void fill(MetaRecord& r) const { r.set_box(box()); }
    MetaBox reach() const { return box(); }
};

struct WmfRoundRect {
    std::int32_t corner_height{0}, corner_width{0};
    WmfBox box;
    void read(Params& p) {
        corner_height = p.i16();
        corner_width = p.i16();
        box.read(p);
    }
    void fill(MetaRecord& r) const {
        r.set_box(box.box());
        r.set_corner(corner_width, corner_height);
    }
    MetaBox reach() const { return box.box(); }
};

// Arc, chord and pie: the box, then the radial end points that cut it.
struct WmfArc {
    std::int32_t y_end{0}, x_end{0}, y_start{0}, x_start{0};
    WmfBox box;
    void read(Params& p) {
        y_end = p.i16();
        x_end = p.i16();
        y_start = p.i16();
        x_start = p.i16();
        box.read(p);
    }
    void fill(MetaRecord& r) const {
        r.set_box(box.box());
        r.set_arc_ends(x_start, y_start, x_end, y_end);
    }
    MetaBox reach() const { return box.box(); }
};

// The area of a blit, last in every blit record.
struct WmfArea {
    std::int32_t height{0}, width{0}, y{0}, x{0};
    void read(Params& p) {
        height = p.i16();
        width = p.i16();
        y = p.i16();
        x = p.i16();
    }
    MetaArea area() const { return {x, y, width, height}; }
    MetaBox reach() const { return {x, y, x + width, y + height}; }
};

// PatBlt: the raster operation and the area it paints.
struct WmfPatBlt {
    std::uint32_t rop{0};
    WmfArea area;
    void read(Params& p) {
        rop = p.u32();
        area.read(p);
    }
    void fill(MetaRecord& r) const { r.set_pat_blt(area.area(), static_cast<std::int32_t>(rop)); }
    MetaBox reach() const { return area.reach(); }
};

struct WmfSetPixel {
    std::uint32_t colour{0};
    WmfPair at;
    void read(Params& p) {
        colour = p.u32();
        at.read(p);
    }
    void fill(MetaRecord& r) const {
        r.set_pixel(at.x, at.y, static_cast<std::int32_t>(colour & 0xFFFFFF));
    }
    MetaBox reach() const { return at.reach(); }
};

// The source and destination of a blit: DibBitBlt gives the source's origin only (it is as
// large as the destination), DibStretchBlt and StretchDib its area.
template <class Source> struct WmfBlit {
    Source source;
    WmfArea destination;
    void read(Params& p) {
        source.read(p);
        destination.read(p);
    }
};

// SetDibToDev: the scan lines given, the DIB's origin and the destination.
struct WmfSetDibToDev {
    std::int32_t scans{0}, start_scan{0};
    WmfPair dib;
    WmfArea destination;
    void read(Params& p) {
        scans = p.i16();
        start_scan = p.i16();
        dib.read(p);
        destination.read(p);
    }
};

// ExtTextOut's fields before its text; the clip rectangle is there only for the options that
// use it, and in the call's order.
struct WmfExtTextOut {
    std::int32_t y{0}, x{0}, count{0}, options{0};
    MetaBox clip;
    void read(Params& p) {
        y = p.i16();
        x = p.i16();
        count = p.i16();
        options = p.u16();
        if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
            clip.left = p.i16();
            clip.top = p.i16();
            clip.right = p.i16();
            clip.bottom = p.i16();
        }
    }
};

struct WmfPen {
    std::int32_t style{0}, width{0}, unused{0};
    std::uint32_t colour{0};
    void read(Params& p) {
        style = p.u16();
        width = p.i16();
        unused = p.i16();
        colour = p.u32();
    }
};

struct WmfBrush {
    std::int32_t style{0};
    std::uint32_t colour{0};
    std::int32_t hatch{0};
    void read(Params& p) {
        style = p.u16();
        colour = p.u32();
        hatch = p.u16();
    }
};

class WmfParser {
public:
    explicit WmfParser(MetaPicture& picture, std::size_t slots)
        : m_picture(picture), m_used(slots, false) {}

    // False when a record the player uses is damaged.
    bool parse(std::uint16_t function, Params& p);
    void finish();

private:
    MetaRecord& add(MetaOp op) {
        m_picture.records.push_back(MetaRecord{});
        m_picture.records.back().op = op;
        return m_picture.records.back();
    }
    void note(std::int32_t x, std::int32_t y) {
        m_min_x = std::min(m_min_x, x);
        m_min_y = std::min(m_min_y, y);
        m_max_x = std::max(m_max_x, x);
        m_max_y = std::max(m_max_y, y);
    }
    void note(const MetaBox& box) {
        note(box.left, box.top);
        note(box.right, box.bottom);
    }
    // The lowest free object slot, or -1 when the table is full (the object is then dropped).
    int take_slot() {
        for (std::size_t i = 0; i < m_used.size(); ++i) {
            if (!m_used[i]) {
                m_used[i] = true;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // A record whose fields make one player record; false when the record is too short.
    template <class Fields> std::optional<Fields> fill(MetaOp op, Params& p) {
        Fields v;
        v.read(p);
        if (!p.ok()) {
            return std::nullopt;
        }
        v.fill(add(op));
        return v;
    }
    template <class Fields> bool put(MetaOp op, Params& p) {
        return fill<Fields>(op, p).has_value();
    }
    // The same for a record that draws: the picture's extent grows to what it reaches.
    template <class Fields> bool put_drawn(MetaOp op, Params& p) {
        const std::optional<Fields> v = fill<Fields>(op, p);
        if (v) {
            note(v->reach());
        }
        return v.has_value();
    }
    bool points(MetaOp op, Params& p);
    bool poly_polygon(Params& p);
    bool text_out(Params& p, bool extended);
    bool font(Params& p);
    bool pen(Params& p);
    bool brush(Params& p);
    bool blit(std::uint16_t function, Params& p);
    bool set_dib_to_dev(Params& p);
    bool add_blit(MetaRecord r, Params& p);

    MetaPicture& m_picture;
    std::vector<bool> m_used;
    std::int32_t m_min_x{INT_MAX}, m_min_y{INT_MAX}, m_max_x{INT_MIN}, m_max_y{INT_MIN};
    bool m_window_org_set{false};
    bool m_window_ext_set{false};
};

bool WmfParser::points(MetaOp op, Params& p) {
    const std::int32_t count = p.i16();
    if (!p.ok() || count < 0 || static_cast<std::size_t>(count) * 4 > p.remaining()) {
        return false;
    }
    MetaRecord& r = add(op);
    r.points.resize(static_cast<std::size_t>(count));
    for (POINT& pt : r.points) {
        pt.x = p.i16();
        pt.y = p.i16();
        note(pt.x, pt.y);
    }
    return true;
}

bool WmfParser::poly_polygon(Params& p) {
    const std::int32_t polygons = p.u16();
    if (!p.ok() || static_cast<std::size_t>(polygons) * 2 > p.remaining()) {
        return false;
    }
    std::vector<std::int32_t> counts(static_cast<std::size_t>(polygons));
    std::size_t total = 0;
    for (std::int32_t& c : counts) {
        c = p.u16();
        total += static_cast<std::size_t>(c);
    }
    if (!p.ok() || total * 4 > p.remaining()) {
        return false;
    }
    MetaRecord& r = add(MetaOp::poly_polygon);
    r.counts = std::move(counts);
    r.points.resize(total);
    for (POINT& pt : r.points) {
        pt.x = p.i16();
        pt.y = p.i16();
        note(pt.x, pt.y);
    }
    return true;
}

bool WmfParser::text_out(Params& p, bool extended) {
    MetaRecord r;
    r.op = MetaOp::text_out;
    std::string raw;
    WmfPair at;
    if (extended) {
        WmfExtTextOut v;
        v.read(p);
        if (!p.ok() || v.count < 0 || !p.bytes(raw, static_cast<std::size_t>(v.count))) {
            return false;
        }
        if (v.count % 2) {
            p.skip(1);
        }
        // Advances are optional: present when the record holds them.
        if (p.remaining() >= static_cast<std::size_t>(v.count) * 2) {
            for (std::int32_t i = 0; i < v.count; ++i) {
                r.dx.push_back(p.i16());
            }
        }
        at = WmfPair{v.y, v.x};
        r.set_text(v.x, v.y, v.options, v.clip);
    } else {
        // The count, the text (padded to whole words), then the reference point.
        const std::int32_t count = p.i16();
        if (!p.ok() || count < 0 || !p.bytes(raw, static_cast<std::size_t>(count))) {
            return false;
        }
        if (count % 2) {
            p.skip(1);
        }
        at.read(p);
        if (!p.ok()) {
            return false;
        }
        r.set_text(at.x, at.y, 0, MetaBox{});
    }
    r.text = latin1_to_utf8(raw);
    note(at.x, at.y);
    m_picture.records.push_back(std::move(r));
    return true;
}

bool WmfParser::font(Params& p) {
    LOGFONTA f{};
    f.lfHeight = p.i16();
    f.lfWidth = p.i16();
    f.lfEscapement = p.i16();
    f.lfOrientation = p.i16();
    f.lfWeight = p.i16();
    const std::uint32_t flags = p.u32();
    const std::uint32_t more = p.u32();
    if (!p.ok()) {
        return false;
    }
    f.lfItalic = static_cast<BYTE>(flags);
    f.lfUnderline = static_cast<BYTE>(flags >> 8);
    f.lfStrikeOut = static_cast<BYTE>(flags >> 16);
    f.lfCharSet = static_cast<BYTE>(flags >> 24);
    f.lfOutPrecision = static_cast<BYTE>(more);
    f.lfClipPrecision = static_cast<BYTE>(more >> 8);
    f.lfQuality = static_cast<BYTE>(more >> 16);
    f.lfPitchAndFamily = static_cast<BYTE>(more >> 24);
    std::span<const std::uint8_t> name = p.rest();
    name = name.first(std::min<std::size_t>(name.size(), LF_FACESIZE));
    const auto nul = std::find(name.begin(), name.end(), 0);
    std::string face = latin1_to_utf8(std::string(name.begin(), nul));
    face.resize(std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), f.lfFaceName);
    const int slot = take_slot();
    if (slot >= 0) {
        MetaRecord& r = add(MetaOp::create_font);
        r.set_value(slot);
        r.font = f;
    }
    return true;
}

bool WmfParser::pen(Params& p) {
    WmfPen v;
    v.read(p);
    if (!p.ok()) {
        return false;
    }
    const int slot = take_slot();
    if (slot >= 0) {
        add(MetaOp::create_pen)
            .set_pen(slot, v.style, v.width, static_cast<std::int32_t>(v.colour & 0xFFFFFF));
    }
    return true;
}

bool WmfParser::brush(Params& p) {
    WmfBrush v;
    v.read(p);
    if (!p.ok()) {
        return false;
    }
    const int slot = take_slot();
    if (slot >= 0) {
        add(MetaOp::create_brush)
            .set_brush(slot, v.style, static_cast<std::int32_t>(v.colour & 0xFFFFFF), v.hatch);
    }
    return true;
}

bool WmfParser::blit(std::uint16_t function, Params& p) {
    const std::uint32_t rop = p.u32();
    std::int32_t usage = 0;
    if (function == kStretchDib) {
        usage = p.u16();
    }
    const std::size_t words = function == kDibBitBlt ? 6 : 8;
    // Without a bitmap the blit only paints with the brush: its last four words are then the
    // destination's area.
    if (p.remaining() == words * 2 || p.remaining() == (words + 1) * 2) {
        p.skip(p.remaining() - 8);
        WmfArea v;
        v.read(p);
        if (!p.ok()) {
            return false;
        }
        add(MetaOp::pat_blt).set_pat_blt(v.area(), static_cast<std::int32_t>(rop));
        note(v.reach());
        return true;
    }
    MetaRecord r;
    r.op = MetaOp::stretch_dib;
    if (function == kDibBitBlt) {
        WmfBlit<WmfPair> v;
        v.read(p);
        const MetaArea destination = v.destination.area();
        r.set_destination(destination);
        r.set_source({v.source.x, v.source.y, destination.width, destination.height});
    } else {
        WmfBlit<WmfArea> v;
        v.read(p);
        r.set_destination(v.destination.area());
        r.set_source(v.source.area());
    }
    if (!p.ok()) {
        return false;
    }
    r.set_blit_mode(static_cast<std::int32_t>(rop), usage);
    return add_blit(std::move(r), p);
}

bool WmfParser::set_dib_to_dev(Params& p) {
    const std::int32_t usage = p.u16();
    WmfSetDibToDev v;
    v.read(p);
    MetaRecord r;
    r.op = MetaOp::stretch_dib;
    const MetaArea destination = v.destination.area();
    r.set_destination(destination);
    r.set_source({v.dib.x, v.dib.y, destination.width, destination.height});
    r.set_blit_mode(static_cast<std::int32_t>(SRCCOPY), usage);
    return p.ok() && add_blit(std::move(r), p);
}

bool WmfParser::add_blit(MetaRecord r, Params& p) {
    if (!take_dib(r, p.rest(), {})) {
        return false;
    }
    const MetaArea area = r.destination();
    note(area.x, area.y);
    note(area.x + area.width, area.y + area.height);
    m_picture.records.push_back(std::move(r));
    return true;
}

bool WmfParser::parse(std::uint16_t function, Params& p) {
    switch (function) {
    case kSaveDc:
        add(MetaOp::save_dc);
        return true;
    case kRestoreDc:
        return put<WmfValue>(MetaOp::restore_dc, p);
    case kSetBkMode:
        return put<WmfValue>(MetaOp::set_bk_mode, p);
    case kSetMapMode:
        return put<WmfValue>(MetaOp::set_map_mode, p);
    case kSetRop2:
        return put<WmfValue>(MetaOp::set_rop2, p);
    case kSetPolyFillMode:
        return put<WmfValue>(MetaOp::set_poly_fill_mode, p);
    case kSetStretchBltMode:
        return put<WmfValue>(MetaOp::set_stretch_mode, p);
    case kSetTextAlign: {
        const std::int32_t align = p.u16();
        if (!p.ok()) {
            return false;
        }
        add(MetaOp::set_text_align).set_value(align);
        return true;
    }
    case kSetBkColor:
    case kSetTextColor: {
        const std::uint32_t colour = p.u32();
        if (!p.ok()) {
            return false;
        }
        add(function == kSetBkColor ? MetaOp::set_bk_colour : MetaOp::set_text_colour)
            .set_value(static_cast<std::int32_t>(colour & 0xFFFFFF));
        return true;
    }
    case kSetWindowOrg:
        m_window_org_set = true;
        return put<WmfPair>(MetaOp::set_window_org, p);
    case kSetWindowExt:
        m_window_ext_set = true;
        return put<WmfPair>(MetaOp::set_window_ext, p);
    case kSetViewportOrg:
        return put<WmfPair>(MetaOp::set_viewport_org, p);
    case kSetViewportExt:
        return put<WmfPair>(MetaOp::set_viewport_ext, p);
    case kOffsetWindowOrg:
        return put<WmfPair>(MetaOp::offset_window_org, p);
    case kOffsetViewportOrg:
        return put<WmfPair>(MetaOp::offset_viewport_org, p);
    case kScaleWindowExt:
        return put<WmfScale>(MetaOp::scale_window_ext, p);
    case kScaleViewportExt:
        return put<WmfScale>(MetaOp::scale_viewport_ext, p);
    case kLineTo:
        return put_drawn<WmfPair>(MetaOp::line_to, p);
    case kMoveTo:
        return put_drawn<WmfPair>(MetaOp::move_to, p);
    case kExcludeClipRect:
        return put_drawn<WmfBox>(MetaOp::exclude_clip, p);
    case kIntersectClipRect:
        return put_drawn<WmfBox>(MetaOp::intersect_clip, p);
    case kEllipse:
        return put_drawn<WmfBox>(MetaOp::ellipse, p);
    case kRectangle:
        return put_drawn<WmfBox>(MetaOp::rectangle, p);
    case kRoundRect:
        return put_drawn<WmfRoundRect>(MetaOp::round_rect, p);
    case kArc:
        return put_drawn<WmfArc>(MetaOp::arc, p);
    case kPie:
        return put_drawn<WmfArc>(MetaOp::pie, p);
    case kChord:
        return put_drawn<WmfArc>(MetaOp::chord, p);
    case kSetPixel:
        return put_drawn<WmfSetPixel>(MetaOp::set_pixel, p);
    case kPatBlt:
        return put_drawn<WmfPatBlt>(MetaOp::pat_blt, p);
    case kPolygon:
        return points(MetaOp::polygon, p);
    case kPolyline:
        return points(MetaOp::polyline, p);
    case kPolyPolygon:
        return poly_polygon(p);
    case kTextOut:
        return text_out(p, false);
    case kExtTextOut:
        return text_out(p, true);
    case kSelectObject:
        return put<WmfValue>(MetaOp::select_object, p);
    case kDeleteObject: {
        const std::int32_t slot = p.u16();
        if (!p.ok()) {
            return false;
        }
        if (static_cast<std::size_t>(slot) < m_used.size()) {
            m_used[static_cast<std::size_t>(slot)] = false;
        }
        add(MetaOp::delete_object).set_value(slot);
        return true;
    }
    case kCreatePenIndirect:
        return pen(p);
    case kCreateBrushIndirect:
        return brush(p);
    case kDibCreatePatternBrush: {
        p.u16(); // style
        const std::int32_t usage = p.u16();
        MetaRecord r;
        r.op = MetaOp::create_pattern_brush;
        if (!p.ok() || !take_dib(r, p.rest(), {})) {
            return false;
        }
        const int slot = take_slot();
        if (slot >= 0) {
            r.set_pattern_brush(slot, usage);
            m_picture.records.push_back(std::move(r));
        }
        return true;
    }
    case kCreateFontIndirect:
        return font(p);
    case kCreatePalette:
    case kCreatePatternBrush:
    case kCreateRegion: {
        // Objects the player does not draw with still take their slot.
        const int slot = take_slot();
        if (slot >= 0) {
            add(MetaOp::create_placeholder).set_value(slot);
        }
        return true;
    }
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib:
        return blit(function, p);
    case kSetDibToDev:
        return set_dib_to_dev(p);
    default:
        return true;
    }
}

// The window a metafile starts with: what it sets itself, from the origin (0, 0) as GDI has
// it; a part it never sets comes from the extent of its drawing.
void WmfParser::finish() {
    RECT bounds{0, 0, 1, 1};
    if (m_min_x <= m_max_x && m_min_y <= m_max_y) {
        bounds =
            RECT{m_min_x, m_min_y, std::max(m_max_x, m_min_x + 1), std::max(m_max_y, m_min_y + 1)};
    }
    if (!m_window_org_set && !m_window_ext_set) {
        m_picture.initial_window = bounds;
        return;
    }
    const LONG width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    m_picture.initial_window = RECT{0, 0, width, height};
}

} // namespace

std::optional<MetaPicture> read_wmf(std::span<const std::uint8_t> bytes) {
    ByteReader header(bytes);
    std::uint16_t type = 0, header_words = 0, version = 0, objects = 0, parameters = 0;
    std::uint32_t size_words = 0, largest = 0;
    header.u16(type);
    header.u16(header_words);
    header.u16(version);
    header.u32(size_words);
    header.u16(objects);
    header.u32(largest);
    header.u16(parameters);
    if (!header.ok() || (type != 1 && type != 2) || header_words != kHeaderWords) {
        return std::nullopt;
    }
    MetaPicture picture;
    picture.object_slots = objects;
    WmfParser parser(picture, objects);
    std::size_t at = kHeaderWords * 2;
    while (at < bytes.size()) {
        ByteReader r(bytes.subspan(at));
        std::uint32_t words = 0;
        std::uint16_t function = 0;
        r.u32(words);
        r.u16(function);
        if (!r.ok() || words < 3 || words > (bytes.size() - at) / 2) {
            return std::nullopt;
        }
        if (function == kEof) {
            break;
        }
        Params params(bytes.subspan(at + 6, static_cast<std::size_t>(words) * 2 - 6));
        if (!parser.parse(function, params)) {
            return std::nullopt;
        }
        at += static_cast<std::size_t>(words) * 2;
    }
    parser.finish();
    return picture;
}

} // namespace lv::gdi
