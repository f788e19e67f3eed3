#include "saver/theme/theme_format.h"

#include "gdi/logfont_fields.h"
#include "util/le_fields.h"

// The field lists, one per record, in file order. They live in the global namespace beside
// their records, where lv::read_record and lv::write_record find them.

// A face name has at most LF_FACESIZE - 1 characters; a field filled to its last byte keeps
// those.
template <typename V, lv::RecordOf<LOGFONTA> R> static void visit_fields(V& v, R& f) {
    lv::gdi::visit_font_metrics(v, f);
    v.text(f.lfFaceName);
}

template <typename V, lv::RecordOf<ThemeHeader> R> static void visit_fields(V& v, R& h) {
    v.text(h.magic, kThemeMagicFieldSize);
    v.text(h.version, kThemeVersionFieldSize);
    v.bytes(h.codedA);
    v.bytes(h.codedB);
    v.i32(h.foreignFlag);
    v.text(h.title, kThemeTextFieldSize);
    v.i32(h.imageCount);
}

template <typename V, lv::RecordOf<ThemeInfoBlock> R> static void visit_fields(V& v, R& b) {
    v.i32(b.adFlag);
    v.text(b.authorName, kThemeAuthorFieldSize);
    v.text(b.userId, kThemeAuthorFieldSize);
    v.i32(b.aboutTextLength);
    v.bytes(b.codedArea);
    v.i32(b.settingsPermission);
    v.i32(b.reserved);
    v.i32(b.mediaPermission);
}

template <typename V, lv::RecordOf<ThemeOverlayBlock> R> static void visit_fields(V& v, R& b) {
    v.i32(b.markPresent);
    v.i32(b.markKind);
    v.text(b.markText, kThemeTextFieldSize);
    visit_fields(v, b.markFont);
    v.i32(b.markColor);
    v.i32(b.reserved);
    v.i32(b.markPictureLength);
    v.text(b.markPictureName, kThemeTextFieldSize);
    v.i32(b.markStyle);
    v.i32(b.markPlacement);
    v.i32(b.secondFilePresent);
    v.i32(b.adCounterStart);
    v.i32(b.secondFileLength);
    v.text(b.secondFileName, kThemeTextFieldSize);
    v.text(b.primaryAdBase, kThemeTextFieldSize);
    v.text(b.secondaryAdBase, kThemeTextFieldSize);
}

template <typename V, lv::RecordOf<ThemeSettingsBlock> R> static void visit_fields(V& v, R& b) {
    v.i32(b.disableMouseMove);
    v.i32(b.captionPosition);
    v.i32(b.imageOrder);
    v.i32(b.imageTime);
    v.i32(b.imageSizing);
    v.i32(b.reserved20);
    v.i32(b.musicCount);
    v.i32(b.musicPlayMode);
    v.i32(b.musicOrder);
    v.i32(b.musicLoop);
    v.i32(b.musicOff);
    v.i32(b.backgroundMode);
    v.i32(b.gradientKind);
    v.u32(b.solidColor);
    v.u32(b.gradientStartColor);
    v.u32(b.gradientEndColor);
    visit_fields(v, b.captionFont);
    v.u32(b.captionColor);
    v.bytes(b.transitionFlags);
    v.i32(b.framePresent);
    v.i32(b.reserved392);
    v.i32(b.reserved396);
    v.i32(b.reserved400);
}

template <typename V, lv::RecordOf<ImageRecord> R> static void visit_fields(V& v, R& rec) {
    v.i32(rec.kind);
    v.text(rec.name, kThemeTextFieldSize);
    v.text(rec.caption, kThemeTextFieldSize);
    v.i32(rec.dataLength);
}

template <typename V, lv::RecordOf<MusicRecord> R> static void visit_fields(V& v, R& rec) {
    v.i32(rec.kind);
    v.text(rec.name, kThemeTextFieldSize);
    v.i32(rec.dataLength);
}

template <typename V, lv::RecordOf<FrameRecord> R> static void visit_fields(V& v, R& f) {
    v.text(f.ver, kFrameVerFieldSize);
    v.text(f.title, kFrameTitleFieldSize);
    v.i32(f.direction);
    v.i32(f.format);
    for (auto* piece :
         {&f.upleft, &f.upmid, &f.upright, &f.ctleft, &f.ctright, &f.btleft, &f.btmid, &f.btright})
        v.text(*piece, kFramePieceFieldSize);
    v.i32(f.type);
    v.i32(f.stretch_mode);
    v.text(f.pic_drawpt, kFramePieceFieldSize);
    v.text(f.extraspace, kFramePieceFieldSize);
    v.text(f.pictureName, kFramePictureNameFieldSize);
    v.i32(f.dataLength);
}

bool ReadLogFont(lv::ByteReader& r, LOGFONTA& out) {
    return lv::read_record(r, out);
}
bool ReadThemeHeader(lv::ByteReader& r, ThemeHeader& out) {
    return lv::read_record(r, out);
}
bool ReadThemeInfoBlock(lv::ByteReader& r, ThemeInfoBlock& out) {
    return lv::read_record(r, out);
}
bool ReadThemeOverlayBlock(lv::ByteReader& r, ThemeOverlayBlock& out) {
    return lv::read_record(r, out);
}
bool ReadThemeSettingsBlock(lv::ByteReader& r, ThemeSettingsBlock& out) {
    return lv::read_record(r, out);
}
bool ReadImageRecord(lv::ByteReader& r, ImageRecord& out) {
    return lv::read_record(r, out);
}
bool ReadMusicRecord(lv::ByteReader& r, MusicRecord& out) {
    return lv::read_record(r, out);
}
bool ReadFrameRecord(lv::ByteReader& r, FrameRecord& out) {
    return lv::read_record(r, out);
}

void WriteLogFont(lv::ByteWriter& w, const LOGFONTA& in) {
    lv::write_record(w, in);
}
void WriteThemeHeader(lv::ByteWriter& w, const ThemeHeader& in) {
    lv::write_record(w, in);
}
void WriteThemeInfoBlock(lv::ByteWriter& w, const ThemeInfoBlock& in) {
    lv::write_record(w, in);
}
void WriteThemeOverlayBlock(lv::ByteWriter& w, const ThemeOverlayBlock& in) {
    lv::write_record(w, in);
}
void WriteThemeSettingsBlock(lv::ByteWriter& w, const ThemeSettingsBlock& in) {
    lv::write_record(w, in);
}
void WriteImageRecord(lv::ByteWriter& w, const ImageRecord& in) {
    lv::write_record(w, in);
}
void WriteMusicRecord(lv::ByteWriter& w, const MusicRecord& in) {
    lv::write_record(w, in);
}
void WriteFrameRecord(lv::ByteWriter& w, const FrameRecord& in) {
    lv::write_record(w, in);
}
