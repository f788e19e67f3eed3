// Each record of the theme file through its field list: the bytes land at the offsets of the
// file's layout, a record read back is written to the same bytes, and a record cut short is
// refused without touching its target.
#include "saver/theme/theme_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes expected at an offset of a written record.
struct Expected {
    std::size_t offset;
    Bytes bytes;
};

Expected I32At(std::size_t offset, std::int32_t value) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return {offset, b};
}

// A text and the rest of its field: zeros.
Expected TextAt(std::size_t offset, std::string_view text, std::size_t field) {
    Bytes b(field, 0);
    std::memcpy(b.data(), text.data(), std::min(text.size(), field));
    return {offset, b};
}

template <typename Record> struct RecordCase {
    const char* name;
    std::size_t size;
    bool (*read)(lv::ByteReader&, Record&);
    void (*write)(lv::ByteWriter&, const Record&);
    Record sample;
    std::vector<Expected> layout;
};

template <typename Record> Bytes Written(const RecordCase<Record>& c, const Record& record) {
    lv::ByteWriter w;
    c.write(w, record);
    return w.buffer();
}

template <typename Record> void CheckRecord(const RecordCase<Record>& c) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Written(c, c.sample);
    ASSERT_EQ(bytes.size(), c.size);
    for (const Expected& e : c.layout) {
        SCOPED_TRACE(e.offset);
        ASSERT_LE(e.offset + e.bytes.size(), bytes.size());
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(e.offset),
                        bytes.begin() + static_cast<long>(e.offset + e.bytes.size())),
                  e.bytes);
    }

    lv::ByteReader r(bytes);
    Record back;
    ASSERT_TRUE(c.read(r, back));
    EXPECT_EQ(r.position(), c.size);
    EXPECT_EQ(Written(c, back), bytes);

    const Record untouched{};
    const Bytes untouchedBytes = Written(c, untouched);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        lv::ByteReader cut(std::span<const std::uint8_t>(bytes.data(), length));
        Record target = untouched;
        if (c.read(cut, target)) {
            ADD_FAILURE() << "read from " << length << " bytes";
            return;
        }
        EXPECT_FALSE(cut.ok());
        if (Written(c, target) != untouchedBytes) {
            ADD_FAILURE() << "target changed by a read of " << length << " bytes";
            return;
        }
    }
}

std::string Filled(std::size_t length, char first) {
    std::string s(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<char>(first + static_cast<char>(i % 26));
    return s;
}

LOGFONTA SampleFont(std::int32_t base) {
    LOGFONTA f{};
    f.lfHeight = -base;
    f.lfWidth = base + 1;
    f.lfEscapement = base + 2;
    f.lfOrientation = base + 3;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfUnderline = 2;
    f.lfStrikeOut = 3;
    f.lfCharSet = 128;
    f.lfOutPrecision = 5;
    f.lfClipPrecision = 6;
    f.lfQuality = 7;
    f.lfPitchAndFamily = 0x22;
    // A face name filled to its last character.
    std::memcpy(f.lfFaceName, Filled(LF_FACESIZE - 1, 'A').c_str(), LF_FACESIZE);
    return f;
}

std::vector<Expected> FontLayout(std::size_t at, const LOGFONTA& f) {
    return {I32At(at, f.lfHeight),
            I32At(at + 4, f.lfWidth),
            I32At(at + 8, f.lfEscapement),
            I32At(at + 12, f.lfOrientation),
            I32At(at + 16, f.lfWeight),
            {at + 20, {1, 2, 3, 128, 5, 6, 7, 0x22}},
            TextAt(at + 28, f.lfFaceName, LF_FACESIZE)};
}

template <typename T> void Append(std::vector<T>& to, const std::vector<T>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

TEST(ThemeFormat, TheHeaderAndTheInfoBlockKeepTheirLayout) {
    ThemeHeader h;
    h.magic = kThemeMagic;
    h.version = "2.5.0.01"; // fills its field
    for (std::size_t i = 0; i < h.codedA.size(); ++i)
        h.codedA[i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t i = 0; i < h.codedB.size(); ++i)
        h.codedB[i] = static_cast<std::uint8_t>(200 - i);
    h.foreignFlag = -7;
    h.title = Filled(kThemeTextFieldSize, 'a');
    h.imageCount = 0x01020304;
    Bytes coded(h.codedA.begin(), h.codedA.end());
    coded.insert(coded.end(), h.codedB.begin(), h.codedB.end());
    CheckRecord(RecordCase<ThemeHeader>{"header",
                                        kThemeHeaderSize,
                                        ReadThemeHeader,
                                        WriteThemeHeader,
                                        h,
                                        {TextAt(0, kThemeMagic, 16),
                                         TextAt(16, "2.5.0.01", 8),
                                         {24, coded},
                                         I32At(96, -7),
                                         TextAt(100, h.title, 260),
                                         I32At(360, 0x01020304)}});

    ThemeInfoBlock b;
    b.adFlag = 1;
    b.authorName = "Author";
    b.userId = Filled(kThemeAuthorFieldSize, 'k');
    b.aboutTextLength = 1234;
    for (std::size_t i = 0; i < b.codedArea.size(); ++i)
        b.codedArea[i] = static_cast<std::uint8_t>(i * 3);
    b.settingsPermission = 0;
    b.reserved = 0x7F7F;
    b.mediaPermission = 2;
    CheckRecord(RecordCase<ThemeInfoBlock>{"info block",
                                           kThemeInfoBlockSize,
                                           ReadThemeInfoBlock,
                                           WriteThemeInfoBlock,
                                           b,
                                           {I32At(0, 1),
                                            TextAt(4, "Author", 64),
                                            TextAt(68, b.userId, 64),
                                            I32At(132, 1234),
                                            {136, Bytes(b.codedArea.begin(), b.codedArea.end())},
                                            I32At(280, 0),
                                            I32At(284, 0x7F7F),
                                            I32At(288, 2)}});
}

TEST(ThemeFormat, TheOverlayAndSettingsBlocksKeepTheirLayout) {
    ThemeOverlayBlock o;
    o.markPresent = 1;
    o.markKind = 2;
    o.markText = "Mark";
    o.markFont = SampleFont(11);
    o.markColor = 0x00112233;
    o.reserved = -1;
    o.markPictureLength = 500;
    o.markPictureName = Filled(kThemeTextFieldSize, 'm');
    o.markStyle = 3;
    o.markPlacement = 4;
    o.secondFilePresent = 1;
    o.adCounterStart = 9;
    o.secondFileLength = 77;
    o.secondFileName = "second.bin";
    o.primaryAdBase = "http://a.example/";
    o.secondaryAdBase = "http://b.example/";
    std::vector<Expected> overlay = {I32At(0, 1),
                                     I32At(4, 2),
                                     TextAt(8, "Mark", 260),
                                     I32At(328, 0x00112233),
                                     I32At(332, -1),
                                     I32At(336, 500),
                                     TextAt(340, o.markPictureName, 260),
                                     I32At(600, 3),
                                     I32At(604, 4),
                                     I32At(608, 1),
                                     I32At(612, 9),
                                     I32At(616, 77),
                                     TextAt(620, "second.bin", 260),
                                     TextAt(880, "http://a.example/", 260),
                                     TextAt(1140, "http://b.example/", 260)};
    Append(overlay, FontLayout(268, o.markFont));
    CheckRecord(RecordCase<ThemeOverlayBlock>{"overlay block", kThemeOverlayBlockSize,
                                              ReadThemeOverlayBlock, WriteThemeOverlayBlock, o,
                                              overlay});

    ThemeSettingsBlock s;
    const std::int32_t ints[] = {1, 5, 2, 9, 0, 42, 3, 1, 2, 1, 1, 1, 4};
    std::int32_t* fields[] = {
        &s.disableMouseMove, &s.captionPosition, &s.imageOrder,    &s.imageTime,  &s.imageSizing,
        &s.reserved20,       &s.musicCount,      &s.musicPlayMode, &s.musicOrder, &s.musicLoop,
        &s.musicOff,         &s.backgroundMode,  &s.gradientKind};
    std::vector<Expected> settings;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = ints[i];
        settings.push_back(I32At(4 * i, ints[i]));
    }
    s.solidColor = 0x00ABCDEF;
    s.gradientStartColor = 0xFF000000; // the colour buttons' automatic marker
    s.gradientEndColor = 0x00010203;
    s.captionFont = SampleFont(20);
    s.captionColor = 0x00FFFFFF;
    s.transitionFlags[0] = 1;
    s.transitionFlags[20] = 1;
    s.transitionFlags[259] = 2;
    s.framePresent = 1;
    s.reserved392 = 392;
    s.reserved396 = 396;
    s.reserved400 = 400;
    Append(settings, {I32At(52, 0x00ABCDEF),
                      I32At(56, static_cast<std::int32_t>(0xFF000000)),
                      I32At(60, 0x00010203),
                      I32At(124, 0x00FFFFFF),
                      {128, Bytes(s.transitionFlags.begin(), s.transitionFlags.end())},
                      I32At(388, 1),
                      I32At(392, 392),
                      I32At(396, 396),
                      I32At(400, 400)});
    Append(settings, FontLayout(64, s.captionFont));
    CheckRecord(RecordCase<ThemeSettingsBlock>{"settings block", kThemeSettingsBlockSize,
                                               ReadThemeSettingsBlock, WriteThemeSettingsBlock, s,
                                               settings});
}

TEST(ThemeFormat, TheMediaAndFrameRecordsKeepTheirLayout) {
    ImageRecord image;
    image.kind = 1;
    image.name = "one.jpg";
    image.caption = Filled(kThemeTextFieldSize, 'c');
    image.dataLength = 0x10000;
    CheckRecord(RecordCase<ImageRecord>{"image record",
                                        kImageRecordSize,
                                        ReadImageRecord,
                                        WriteImageRecord,
                                        image,
                                        {I32At(0, 1), TextAt(4, "one.jpg", 260),
                                         TextAt(264, image.caption, 260), I32At(524, 0x10000)}});

    MusicRecord music;
    music.kind = 0;
    music.name = Filled(kThemeTextFieldSize, 's');
    music.dataLength = 99;
    CheckRecord(RecordCase<MusicRecord>{"music record",
                                        kMusicRecordSize,
                                        ReadMusicRecord,
                                        WriteMusicRecord,
                                        music,
                                        {I32At(0, 0), TextAt(4, music.name, 260), I32At(264, 99)}});

    FrameRecord f;
    f.ver = "1.0"; // fills its field
    f.title = "Wood";
    f.direction = 1;
    f.format = 1;
    std::string* pieces[] = {&f.upleft,  &f.upmid,  &f.upright, &f.ctleft,
                             &f.ctright, &f.btleft, &f.btmid,   &f.btright};
    std::vector<Expected> frame = {TextAt(0, "1.0", 3),
                                   TextAt(3, "Wood", 33),
                                   I32At(36, 1),
                                   I32At(40, 1),
                                   I32At(116, 3),
                                   I32At(120, 1),
                                   TextAt(124, "0 0", 9),
                                   TextAt(133, "123 4567", 9),
                                   TextAt(142, Filled(kFramePictureNameFieldSize, 'p'), 262),
                                   I32At(404, 4096)};
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        *pieces[i] = std::to_string(10 * i) + " " + std::to_string(i);
        frame.push_back(TextAt(44 + 9 * i, *pieces[i], 9));
    }
    f.type = 3;
    f.stretch_mode = 1;
    f.pic_drawpt = "0 0";
    f.extraspace = "123 4567";
    f.pictureName = Filled(kFramePictureNameFieldSize, 'p');
    f.dataLength = 4096;
    CheckRecord(RecordCase<FrameRecord>{"frame record", kFrameRecordSize, ReadFrameRecord,
                                        WriteFrameRecord, f, frame});
}

TEST(ThemeFormat, AFontKeepsItsLayoutAndItsFaceNameStaysTerminated) {
    const LOGFONTA font = SampleFont(3);
    CheckRecord(RecordCase<LOGFONTA>{"font", kLogFontSize, ReadLogFont, WriteLogFont, font,
                                     FontLayout(0, font)});

    // A face field without a NUL is read cut by one character; what follows a NUL is not
    // written back.
    lv::ByteWriter w;
    WriteLogFont(w, font);
    Bytes bytes = w.buffer();
    std::memset(bytes.data() + 28, 'Z', LF_FACESIZE);
    lv::ByteReader r(bytes);
    LOGFONTA back{};
    ASSERT_TRUE(ReadLogFont(r, back));
    EXPECT_EQ(std::string(back.lfFaceName), std::string(LF_FACESIZE - 1, 'Z'));

    std::memcpy(back.lfFaceName, "Ab\0junk", 8);
    lv::ByteWriter again;
    WriteLogFont(again, back);
    EXPECT_EQ(Bytes(again.buffer().begin() + 28, again.buffer().end()),
              TextAt(0, "Ab", LF_FACESIZE).bytes);
}
