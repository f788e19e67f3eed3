// The blocks of the theme data file, in file order, each read and written through one field
// list (theme_format.cpp). All integers are 32-bit little-endian; texts lie in fixed fields,
// zero-filled after the text, and a text may fill its field to the last byte (then without a
// NUL).
#pragma once

#include "util/le_bytes.h"
#include "win32/types.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr char kThemeMagic[] = "QJV,Quillmore";

inline constexpr std::size_t kThemeHeaderSize = 364;
inline constexpr std::size_t kThemeInfoBlockSize = 292;
inline constexpr std::size_t kThemeOverlayBlockSize = 1400;
inline constexpr std::size_t kThemeSettingsBlockSize = 404;
inline constexpr std::size_t kImageRecordSize = 528;
inline constexpr std::size_t kMusicRecordSize = 268;
inline constexpr std::size_t kFrameRecordSize = 408;
inline constexpr std::size_t kLogFontSize = 60;

// Field widths. Every 260-byte field holds a text: the title, a file name, a caption, the
// mark's text or a web address.
inline constexpr std::size_t kThemeMagicFieldSize = 16;
inline constexpr std::size_t kThemeVersionFieldSize = 8;
inline constexpr std::size_t kThemeTextFieldSize = 260;
inline constexpr std::size_t kThemeAuthorFieldSize = 64; // the author's name and user id
inline constexpr std::size_t kTransitionFlagBytes = 260;
inline constexpr std::size_t kFrameVerFieldSize = 3;
inline constexpr std::size_t kFrameTitleFieldSize = 33;
// The eight piece sizes, pic_drawpt and extraspace: "width height".
inline constexpr std::size_t kFramePieceFieldSize = 9;
inline constexpr std::size_t kFramePictureNameFieldSize = 262;

// The values of the settings block's and the frame record's fields. The fields keep the value
// as stored, which may be none of these: each reader of a field says what other values do.
enum class BackgroundMode : std::int32_t { Solid = 0, Gradient = 1 };

// The gradient kinds, in the order the background dialog lists them.
enum class GradientKind : std::int32_t {
    Horizontal = 0,       // left to right
    HorizontalCenter = 1, // left to the middle and back
    Vertical = 2,         // bottom to top
    VerticalCenter = 3,   // bottom to the middle and back
    Rectangle = 4,        // concentric rectangles
    Elliptic = 5,         // concentric ellipses
};

// imageOrder and musicOrder.
enum class PlayOrder : std::int32_t { Sequential = 0, Backward = 1, Random = 2 };

// The caption's column (left, centre, right third) and row (top or bottom tenth).
enum class CaptionPosition : std::int32_t {
    None = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

// Which pieces of the frame picture are placed round the slide.
enum class FrameType : std::int32_t {
    AllPieces = 0,    // corners and edges
    TopAndBottom = 1, // the upper and lower middle pieces as bars
    SideBars = 2,     // the left and right middle pieces
    Corners = 3,      // the four corners only
    WholePicture = 4, // the frame picture stretched over the framed picture
};

// The frame picture's file: 0 is a BMP, any other value a PNG.
enum class FrameFormat : std::int32_t { Bmp = 0, Png = 1 };

// The transitions between slides. The theme stores one flag per effect at list index id - 1;
// the plain copy runs when no effect is enabled, and the fade is run by the saver window itself.
enum class TransitionId : std::int32_t {
    PlainCopy = 0,
    BlindsVertical = 1,
    BlindsHorizontal = 2,
    WipeRight = 3,
    WipeLeft = 4,
    DrippingPaint = 5,
    RisingPaint = 6,
    DrippingRightPaint = 7,
    DrippingLeftPaint = 8,
    Dissolve = 9,
    SpiralIn = 10,
    SlideRight = 11,
    SlideLeft = 12,
    SlideDown = 13,
    SlideUp = 14,
    ExpandBottomRight = 15,
    ExpandTopRight = 16,
    Outside = 17,
    Inside = 18,
    BothInside = 19,
    BothOutside = 20,
    Fade = 21,
};

// Transition list indices 0..20, one per transition from BlindsVertical to Fade.
inline constexpr int kTransitionListSize = static_cast<int>(TransitionId::Fade);

constexpr int TransitionIdOfListIndex(int index) {
    return index + 1;
}

struct ThemeHeader {
    std::string magic;
    std::string version;
    std::array<std::uint8_t, 48> codedA{};
    std::array<std::uint8_t, 24> codedB{};
    std::int32_t foreignFlag = 0;
    std::string title;
    std::int32_t imageCount = 0;
};

struct ThemeInfoBlock {
    std::int32_t adFlag = 0;
    std::string authorName;
    std::string userId;
    std::int32_t aboutTextLength = 0;
    std::array<std::uint8_t, 144> codedArea{};
    std::int32_t settingsPermission = 1;
    std::int32_t reserved = 0;
    std::int32_t mediaPermission = 1;
};

struct ThemeOverlayBlock {
    std::int32_t markPresent = 0;
    std::int32_t markKind = 0;
    std::string markText;
    LOGFONTA markFont{};
    std::int32_t markColor = 0;
    std::int32_t reserved = 0;
    std::int32_t markPictureLength = 0;
    std::string markPictureName;
    std::int32_t markStyle = 0;
    std::int32_t markPlacement = 0;
    std::int32_t secondFilePresent = 0;
    std::int32_t adCounterStart = 0;
    std::int32_t secondFileLength = 0;
    std::string secondFileName;
    std::string primaryAdBase;
    std::string secondaryAdBase;
};

struct ThemeSettingsBlock {
    std::int32_t disableMouseMove = 0;
    std::int32_t captionPosition = 0; // CaptionPosition
    std::int32_t imageOrder = 0;      // PlayOrder
    std::int32_t imageTime = 5;
    std::int32_t imageSizing = 1;
    std::int32_t reserved20 = 0;
    std::int32_t musicCount = 0;
    std::int32_t musicPlayMode = 0;
    std::int32_t musicOrder = 0; // PlayOrder
    std::int32_t musicLoop = 0;
    std::int32_t musicOff = 0;
    std::int32_t backgroundMode = 0; // BackgroundMode
    std::int32_t gradientKind = 0;   // GradientKind
    COLORREF solidColor = 0;
    COLORREF gradientStartColor = 0;
    COLORREF gradientEndColor = 0;
    LOGFONTA captionFont{};
    COLORREF captionColor = 0;
    std::array<std::uint8_t, kTransitionFlagBytes> transitionFlags{};
    std::int32_t framePresent = 0;
    std::int32_t reserved392 = 0;
    std::int32_t reserved396 = 0;
    std::int32_t reserved400 = 0;
};

struct ImageRecord {
    std::int32_t kind = 1;
    std::string name;
    std::string caption;
    std::int32_t dataLength = 0;
};

struct MusicRecord {
    std::int32_t kind = 0;
    std::string name;
    std::int32_t dataLength = 0;
};

struct FrameRecord {
    std::string ver;
    std::string title;
    std::int32_t direction = 0;
    std::int32_t format = 0; // FrameFormat
    std::string upleft, upmid, upright, ctleft, ctright, btleft, btmid, btright;
    std::int32_t type = 0; // FrameType
    std::int32_t stretch_mode = 0;
    std::string pic_drawpt;
    std::string extraspace;
    std::string pictureName;
    std::int32_t dataLength = 0;
};

// Each Read consumes exactly the block's size and fails only when the bytes run out. A text
// field is read up to its NUL or to its size, whichever comes first.
bool ReadLogFont(lv::ByteReader& r, LOGFONTA& out);
bool ReadThemeHeader(lv::ByteReader& r, ThemeHeader& out);
bool ReadThemeInfoBlock(lv::ByteReader& r, ThemeInfoBlock& out);
bool ReadThemeOverlayBlock(lv::ByteReader& r, ThemeOverlayBlock& out);
bool ReadThemeSettingsBlock(lv::ByteReader& r, ThemeSettingsBlock& out);
bool ReadImageRecord(lv::ByteReader& r, ImageRecord& out);
bool ReadMusicRecord(lv::ByteReader& r, MusicRecord& out);
bool ReadFrameRecord(lv::ByteReader& r, FrameRecord& out);

void WriteLogFont(lv::ByteWriter& w, const LOGFONTA& in);
void WriteThemeHeader(lv::ByteWriter& w, const ThemeHeader& in);
void WriteThemeInfoBlock(lv::ByteWriter& w, const ThemeInfoBlock& in);
void WriteThemeOverlayBlock(lv::ByteWriter& w, const ThemeOverlayBlock& in);
void WriteThemeSettingsBlock(lv::ByteWriter& w, const ThemeSettingsBlock& in);
void WriteImageRecord(lv::ByteWriter& w, const ImageRecord& in);
void WriteMusicRecord(lv::ByteWriter& w, const MusicRecord& in);
void WriteFrameRecord(lv::ByteWriter& w, const FrameRecord& in);
