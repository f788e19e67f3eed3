// The fields of a LOGFONT before its face name, in the order every stored form keeps them (the
// theme file, enhanced metafiles): five 32-bit metrics, then eight bytes of style and
// precision. The forms differ only in the face name that follows (bytes or UTF-16), so each
// field list visits these and then its own face name.
#pragma once

#include "util/le_fields.h"
#include "win32/types.h"

namespace lv::gdi {

template <typename V, lv::RecordOf<LOGFONTA> R> void visit_font_metrics(V& v, R& f) {
    v.i32(f.lfHeight);
    v.i32(f.lfWidth);
    v.i32(f.lfEscapement);
    v.i32(f.lfOrientation);
    v.i32(f.lfWeight);
    v.u8(f.lfItalic);
    v.u8(f.lfUnderline);
    v.u8(f.lfStrikeOut);
    v.u8(f.lfCharSet);
    v.u8(f.lfOutPrecision);
    v.u8(f.lfClipPrecision);
    v.u8(f.lfQuality);
    v.u8(f.lfPitchAndFamily);
}

} // namespace lv::gdi
