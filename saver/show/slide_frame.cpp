#include "saver/show/slide_frame.h"

#include "saver/show/slide_background.h"
#include "saver/show/slide_picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr PxRgbQuad kMagenta{255, 0, 255, 0};

// "w h" split at the last space.
SIZE ParsePiece(const CString& text) {
    int space = text.ReverseFind(' ');
    if (space < 0)
        return SIZE{std::max(0, std::atoi(text)), 0};
    return SIZE{std::max(0, std::atoi(text.Left(space))),
                std::max(0, std::atoi(text.Mid(space + 1)))};
}

struct FramePieces {
    SIZE ul, um, ur, cl, cr, bl, bm, br, extra;
};

FramePieces ParsePieces(const FrameSettingsValues& f) {
    return {ParsePiece(f.upleft), ParsePiece(f.upmid),   ParsePiece(f.upright),
            ParsePiece(f.ctleft), ParsePiece(f.ctright), ParsePiece(f.btleft),
            ParsePiece(f.btmid),  ParsePiece(f.btright), ParsePiece(f.extraspace)};
}

// Every piece is cut from the frame picture, so none can be larger than it; a record that
// says otherwise is damaged.
bool PiecesFitFramePicture(const FramePieces& p, const PxImage& f) {
    const LONG fw = static_cast<LONG>(f.GetWidth()), fh = static_cast<LONG>(f.GetHeight());
    for (const SIZE& piece : {p.ul, p.um, p.ur, p.cl, p.cr, p.bl, p.bm, p.br})
        if (piece.cx > fw || piece.cy > fh)
            return false;
    return true;
}

using Rgb = std::array<BYTE, 3>; // blue, green, red as rows store them

bool IsMagenta(const Rgb& c) {
    return c == Rgb{kMagenta.rgbBlue, kMagenta.rgbGreen, kMagenta.rgbRed};
}

// A line of a piece placed `length` times one pixel apart, each placement covering the ones
// before it: position i of the result shows, of the placements that reach it, the last one
// that is not transparent there, that is the first such pixel of the line from index
// i - length + 1 on. Each position is worked out once.
std::vector<Rgb> TileLine(const std::vector<Rgb>& line, LONG length) {
    const LONG n = static_cast<LONG>(line.size());
    // nextOpaque[c]: the first index from c on that is not transparent (n: none).
    std::vector<LONG> nextOpaque(static_cast<std::size_t>(n) + 1, n);
    for (LONG c = n - 1; c >= 0; --c)
        nextOpaque[c] = IsMagenta(line[c]) ? nextOpaque[c + 1] : c;
    std::vector<Rgb> out(static_cast<std::size_t>(length + n - 1),
                         Rgb{kMagenta.rgbBlue, kMagenta.rgbGreen, kMagenta.rgbRed});
    for (LONG i = 0; i < length + n - 1; ++i) {
        const LONG first = nextOpaque[std::max<LONG>(0, i - length + 1)];
        if (first <= std::min(n - 1, i))
            out[i] = line[first];
    }
    return out;
}

// A piece of the frame picture, cut with its rectangle (from the top), magenta transparent.
class Piece {
public:
    Piece(const PxImage& frame, LONG x0, LONG y0, LONG x1, LONG y1) {
        LONG w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || !m_image.Create(w, h, 24, PXIMAGE_FORMAT_PNG))
            return;
        // What the frame picture leaves see-through, and what lies outside it, stays
        // transparent in the piece.
        FillSlideColour(m_image, RGB(kMagenta.rgbRed, kMagenta.rgbGreen, kMagenta.rgbBlue));
        m_image.BlendFrom(frame, x0, y0, x1, y1, 0, 0);
        MarkTransparent();
    }
    bool ok() const { return m_image.IsValid(); }
    LONG width() const { return static_cast<LONG>(m_image.GetWidth()); }
    LONG height() const { return static_cast<LONG>(m_image.GetHeight()); }
    void Resize(LONG w, LONG h) {
        if (ok() && w > 0 && h > 0 && (w != width() || h != height())) {
            m_image.Resample(w, h, 1);
            MarkTransparent();
        }
    }
    void PlaceOn(PxImage& target, LONG x, LONG y) const {
        if (ok())
            target.BlendFromEx(m_image, 0, 0, width(), height(), x, y);
    }
    // The piece placed `length` times one pixel apart as one picture: across from the left,
    // later placements to the right covering earlier ones, or (`upward`) down a run from its
    // bottom, later placements higher up covering earlier ones.
    Piece Tiled(LONG length, bool upward) const {
        Piece run;
        const LONG w = width(), h = height();
        const LONG rw = upward ? w : length + w - 1, rh = upward ? length + h - 1 : h;
        if (!ok() || length <= 0 || !run.m_image.Create(rw, rh, 24, PXIMAGE_FORMAT_PNG))
            return run;
        // Pixel (x, y) from the top of an image of height `height`.
        const auto at = [](const PxImage& image, LONG x, LONG y) {
            return image.GetBits(image.GetHeight() - 1 - static_cast<DWORD>(y)) + 3 * x;
        };
        const LONG lines = upward ? w : h, count = upward ? h : w;
        std::vector<Rgb> line(static_cast<std::size_t>(count));
        for (LONG k = 0; k < lines; ++k) {
            // Down a run the last placement is the highest one: read the column upward.
            for (LONG i = 0; i < count; ++i) {
                const BYTE* p = upward ? at(m_image, k, count - 1 - i) : at(m_image, i, k);
                line[i] = Rgb{p[0], p[1], p[2]};
            }
            const std::vector<Rgb> tiled = TileLine(line, length);
            const LONG span = static_cast<LONG>(tiled.size());
            for (LONG i = 0; i < span; ++i) {
                BYTE* p = upward ? at(run.m_image, k, span - 1 - i) : at(run.m_image, i, k);
                std::copy(tiled[i].begin(), tiled[i].end(), p);
            }
        }
        run.MarkTransparent();
        return run;
    }

private:
    Piece() = default;
    void MarkTransparent() { MarkFrameKeyTransparent(m_image); }
    PxImage m_image;
};

// Places an edge piece along a run: stretched to `length`, or tiled one pixel apart.
void PlaceHorizontal(PxImage& g, Piece piece, LONG x, LONG y, LONG length, bool stretch,
                     bool tileAllowed) {
    if (!piece.ok() || length <= 0)
        return;
    if (stretch) {
        piece.Resize(length, piece.height());
        piece.PlaceOn(g, x, y);
        return;
    }
    if (tileAllowed)
        piece.Tiled(length, false).PlaceOn(g, x, y);
}

void PlaceVertical(PxImage& g, Piece piece, LONG x, LONG top, LONG length, bool stretch,
                   bool tileAllowed) {
    if (!piece.ok() || length <= 0)
        return;
    if (stretch) {
        piece.Resize(piece.width(), length);
        piece.PlaceOn(g, x, top);
        return;
    }
    // Tiles go upward from the bottom of the run, later ones covering earlier ones.
    if (tileAllowed)
        piece.Tiled(length, true).PlaceOn(g, x, top);
}

void PlaceSideBars(PxImage& g, const PxImage& f, const FramePieces& p, bool stretch) {
    const LONG gw = static_cast<LONG>(g.GetWidth()), gh = static_cast<LONG>(g.GetHeight());
    const LONG fw = static_cast<LONG>(f.GetWidth()), fh = static_cast<LONG>(f.GetHeight());
    const LONG leftRun = gh - p.bl.cy - p.ul.cy;
    const LONG rightRun = gh - p.br.cy - p.ur.cy;
    const bool tall = gh >= fh;
    PlaceVertical(g, Piece(f, 0, p.ul.cy, p.cl.cx, p.ul.cy + p.cl.cy), 0, p.ul.cy, leftRun, stretch,
                  tall);
    PlaceVertical(g, Piece(f, fw - p.cr.cx, p.ur.cy, fw, p.ur.cy + p.cr.cy), gw - p.br.cx, p.ur.cy,
                  rightRun, stretch, tall);
}

void PlaceCorners(PxImage& g, const PxImage& f, const FramePieces& p) {
    const LONG gw = static_cast<LONG>(g.GetWidth()), gh = static_cast<LONG>(g.GetHeight());
    const LONG fh = static_cast<LONG>(f.GetHeight());
    Piece(f, 0, 0, p.ul.cx, p.ul.cy).PlaceOn(g, 0, 0);
    Piece(f, p.ul.cx + p.um.cx, 0, p.ul.cx + p.um.cx + p.ur.cx, p.ul.cy)
        .PlaceOn(g, gw - p.ur.cx, 0);
    Piece(f, 0, fh - p.bl.cy, p.bl.cx, fh).PlaceOn(g, 0, gh - p.bl.cy);
    const LONG brRight = p.bl.cx + p.bm.cx + p.br.cx, brBottom = p.br.cy + p.cr.cy + p.ur.cy;
    Piece(f, brRight - p.br.cx, brBottom - p.br.cy, brRight, brBottom)
        .PlaceOn(g, gw - p.br.cx, gh - p.br.cy);
}

void PlaceAllPieces(PxImage& g, const PxImage& f, const FramePieces& p, bool stretch) {
    const LONG gw = static_cast<LONG>(g.GetWidth()), gh = static_cast<LONG>(g.GetHeight());
    const LONG fw = static_cast<LONG>(f.GetWidth()), fh = static_cast<LONG>(f.GetHeight());
    const bool wide = gw >= fw;
    Piece(f, 0, 0, p.ul.cx, p.ul.cy).PlaceOn(g, 0, 0);
    PlaceHorizontal(g, Piece(f, p.ul.cx, 0, p.ul.cx + p.um.cx, p.um.cy), p.ul.cx, 0,
                    gw - p.ur.cx - p.ul.cx, stretch, wide);
    Piece(f, p.ul.cx + p.um.cx, 0, p.ul.cx + p.um.cx + p.ur.cx, p.ul.cy)
        .PlaceOn(g, gw - p.ur.cx, 0);
    PlaceSideBars(g, f, p, stretch);
    Piece(f, 0, fh - p.bl.cy, p.bl.cx, fh).PlaceOn(g, 0, gh - p.bl.cy);
    PlaceHorizontal(g,
                    Piece(f, p.bl.cx, fh - p.bm.cy, p.bl.cx + p.bm.cx, p.bm.cy + p.cl.cy + p.ul.cy),
                    p.bl.cx, gh - p.bl.cy, gw - p.br.cx - p.bl.cx, stretch, wide);
    const LONG brRight = p.bl.cx + p.bm.cx + p.br.cx, brBottom = p.br.cy + p.cr.cy + p.ur.cy;
    Piece(f, brRight - p.br.cx, brBottom - p.br.cy, brRight, brBottom)
        .PlaceOn(g, gw - p.br.cx, gh - p.br.cy);
}

void PlaceTopAndBottomBars(PxImage& g, const PxImage& f, const FramePieces& p, bool stretch) {
    const LONG gw = static_cast<LONG>(g.GetWidth()), gh = static_cast<LONG>(g.GetHeight());
    const bool tile = gw >= static_cast<LONG>(f.GetWidth()) && gw >= 1;
    Piece top(f, 0, 0, p.um.cx, p.um.cy);
    Piece bottom(f, 0, p.um.cy, p.bm.cx, p.um.cy + p.bm.cy);
    if (stretch) {
        top.Resize(gw, top.height());
        top.PlaceOn(g, 0, 0);
        bottom.Resize(gw, bottom.height());
        bottom.PlaceOn(g, p.bl.cx, gh - p.bm.cy);
        return;
    }
    if (!tile)
        return;
    for (LONG k = 0; top.ok() && k * p.um.cx < gw; ++k)
        top.PlaceOn(g, k * p.um.cx, 0);
    for (LONG k = 0; bottom.ok() && k * p.bm.cx < gw; ++k)
        bottom.PlaceOn(g, p.bl.cx + k * p.bm.cx, gh - p.bm.cy);
}

// The picture to frame, the frame picture and the sizes of its pieces.
struct FrameInputs {
    PxImage picture;
    PxImage frame;
    FramePieces pieces{};
};

bool LoadPngFramePicture(const FrameSettingsValues& frame, PxImage& f) {
    return f.Load(frame.framePicturePath, PXIMAGE_FORMAT_PNG) ||
           f.Load(frame.framePicturePath, PXIMAGE_FORMAT_UNKNOWN);
}

bool LoadBmpFramePicture(const FrameSettingsValues& frame, PxImage& f) {
    return f.Load(frame.framePicturePath, PXIMAGE_FORMAT_UNKNOWN);
}

// Loads the picture and the frame picture (as frames of `format` are loaded), reads the pieces
// and makes the framed picture's image: the picture's size and the frame's extra space around
// it. False when a picture will not load, the pieces do not fit or the image cannot be made.
bool StartFramedPicture(const char* picturePath, const FrameSettingsValues& frame, SIZE fit,
                        int format, FrameInputs& in, PxImage& g) {
    const auto loadFrame = format == PXIMAGE_FORMAT_PNG ? LoadPngFramePicture : LoadBmpFramePicture;
    if (!LoadShownPicture(picturePath, fit, in.picture) || !loadFrame(frame, in.frame))
        return false;
    in.pieces = ParsePieces(frame);
    if (!PiecesFitFramePicture(in.pieces, in.frame))
        return false;
    const LONG pw = static_cast<LONG>(in.picture.GetWidth()),
               ph = static_cast<LONG>(in.picture.GetHeight());
    return g.Create(pw + in.pieces.extra.cx, ph + in.pieces.extra.cy, 24, format);
}

// The frame picture stretched over the whole framed picture.
void PlaceWholePicture(PxImage& g, PxImage& f) {
    if (f.Resample(static_cast<LONG>(g.GetWidth()), static_cast<LONG>(g.GetHeight()), 1))
        g.BlendFromEx(f, 0, 0, static_cast<LONG>(f.GetWidth()), static_cast<LONG>(f.GetHeight()), 0,
                      0);
}

void PlacePngFrame(PxImage& g, PxImage& f, const FramePieces& p, FrameType type, bool stretch) {
    switch (type) {
    case FrameType::AllPieces:
        PlaceAllPieces(g, f, p, stretch);
        break;
    case FrameType::TopAndBottom:
        PlaceTopAndBottomBars(g, f, p, stretch);
        break;
    case FrameType::SideBars:
        PlaceSideBars(g, f, p, stretch);
        break;
    case FrameType::Corners:
        PlaceCorners(g, f, p);
        break;
    case FrameType::WholePicture:
        PlaceWholePicture(g, f);
        break;
    default:
        break;
    }
}

// PNG frames: the picture on a see-through ground, the pieces blended over it.
bool BuildPngFramed(const char* picturePath, const FrameSettingsValues& frame, SIZE fit,
                    PxImage& g) {
    FrameInputs in;
    if (!StartFramedPicture(picturePath, frame, fit, PXIMAGE_FORMAT_PNG, in, g))
        return false;
    FillSlideColour(g, RGB(kMagenta.rgbRed, kMagenta.rgbGreen, kMagenta.rgbBlue));
    MarkFrameKeyTransparent(g);
    const LONG pw = static_cast<LONG>(in.picture.GetWidth()),
               ph = static_cast<LONG>(in.picture.GetHeight());
    g.BlendFromEx(in.picture, 0, 0, pw, ph, in.pieces.extra.cx / 2, in.pieces.extra.cy / 2);
    PlacePngFrame(g, in.frame, in.pieces, static_cast<FrameType>(frame.type),
                  frame.stretch_mode != 0);
    return true;
}

// Copies pixels of a BMP frame picture f onto the framed picture g, both told from the top.
struct BmpFrameCopy {
    BmpFrameCopy(PxImage& framed, const PxImage& frame)
        : g(framed), f(frame), gw(static_cast<LONG>(framed.GetWidth())),
          gh(static_cast<LONG>(framed.GetHeight())), fw(static_cast<LONG>(frame.GetWidth())),
          fh(static_cast<LONG>(frame.GetHeight())) {}

    // Pixel (x, y) from the top of f onto (X, Y) from the top of g.
    void operator()(LONG X, LONG Y, LONG x, LONG y) const {
        if (x < 0 || y < 0 || x >= fw || y >= fh || X < 0 || Y < 0 || X >= gw || Y >= gh)
            return;
        g.SetPixelColor(X, gh - 1 - Y, f.GetPixelColor(x, fh - 1 - y));
    }

    PxImage& g;
    const PxImage& f;
    const LONG gw, gh, fw, fh;
};

void CopyBmpCorners(const BmpFrameCopy& copy, const FramePieces& p) {
    const LONG gw = copy.gw, gh = copy.gh, fw = copy.fw, fh = copy.fh;
    for (LONG y = 0; y <= p.ul.cy - 2; ++y)
        for (LONG x = 0; x < p.ul.cx; ++x)
            copy(x, y, x, y);
    for (LONG y = 0; y <= p.ur.cy - 2; ++y)
        for (LONG i = 1; i < p.ur.cx; ++i)
            copy(gw - i, y, fw - i, y);
    for (LONG j = 1; j <= p.bl.cy; ++j)
        for (LONG x = 0; x < p.bl.cx; ++x)
            copy(x, gh - j, x, fh - j);
    for (LONG j = 1; j <= p.br.cy; ++j)
        for (LONG i = 1; i < p.br.cx; ++i)
            copy(gw - i, gh - j, fw - i, fh - j);
}

// A framed picture wider than the frame picture repeats the first column of the upper and
// lower middle pieces across.
void CopyBmpTopAndBottom(const BmpFrameCopy& copy, const FramePieces& p) {
    const LONG gw = copy.gw, gh = copy.gh, fh = copy.fh;
    for (LONG x = p.ul.cx; x <= gw - p.ur.cx; ++x)
        for (LONG y = 0; y <= p.um.cy - 2; ++y)
            copy(x, y, p.ul.cx, y);
    if (p.bm.cy > 0)
        for (LONG x = p.bl.cx; x <= gw - p.br.cx; ++x)
            for (LONG j = 1; j <= p.bm.cy; ++j)
                copy(x, gh - j, p.bl.cx, fh - j);
}

// A framed picture taller than the frame picture repeats the row above the side pieces down.
void CopyBmpSides(const BmpFrameCopy& copy, const FramePieces& p) {
    const LONG gw = copy.gw, gh = copy.gh, fw = copy.fw;
    if (p.cl.cx > 0)
        for (LONG y = p.ul.cy - 1; y <= gh - p.bl.cy - 1; ++y)
            for (LONG x = 0; x < p.cl.cx; ++x)
                copy(x, y, x, p.ul.cy - 1);
    if (p.cr.cx > 0)
        for (LONG y = p.ur.cy - 1; y <= gh - p.br.cy - 1; ++y)
            for (LONG i = 1; i <= p.cr.cx; ++i)
                copy(gw - i, y, fw - i, p.ur.cy - 1);
}

// BMP frames: pixels copied from the frame picture, told from the top-left (y from the top).
bool BuildBmpFramed(const char* picturePath, const FrameSettingsValues& frame, SIZE fit,
                    PxImage& g) {
    FrameInputs in;
    if (!StartFramedPicture(picturePath, frame, fit, PXIMAGE_FORMAT_BMP, in, g))
        return false;
    g.Clear(0);
    const BmpFrameCopy copy(g, in.frame);
    CopyBmpCorners(copy, in.pieces);
    if (copy.fw < copy.gw)
        CopyBmpTopAndBottom(copy, in.pieces);
    if (copy.fh < copy.gh)
        CopyBmpSides(copy, in.pieces);
    PasteSlideImage(g, in.picture, in.pieces.extra.cx / 2, in.pieces.extra.cy / 2);
    return true;
}

} // namespace

bool BuildFramedPicture(const char* picturePath, const FrameSettingsValues& frame, PxImage& framed,
                        SIZE fit) {
    return static_cast<FrameFormat>(frame.format) != FrameFormat::Bmp
               ? BuildPngFramed(picturePath, frame, fit, framed)
               : BuildBmpFramed(picturePath, frame, fit, framed);
}

void MarkFrameKeyTransparent(PxImage& image) {
    image.SetTransIndex(0);
    image.SetTransColor(kMagenta);
}
