#include "saver/show/slide_composer.h"

#include "saver/shared/folder_utils.h"
#include "saver/show/slide_background.h"
#include "saver/show/slide_frame.h"
#include "saver/show/slide_picture.h"

#include <cstdlib>
#include <ctime>

namespace {

int LibraryRandom() {
    return std::rand();
}

void LibrarySeed(unsigned value) {
    std::srand(value);
}

// Every order but sequential and backward draws.
bool DrawsPictures(PlayOrder order) {
    return order != PlayOrder::Sequential && order != PlayOrder::Backward;
}

// The canvas of the slide with its background; false when it cannot be made.
bool StartCanvas(LONG width, LONG height, PxImage& canvas) {
    const bool framed = SaverSettings.framePresent != 0;
    canvas.Create(width, height, 32,
                  framed && SaverSettings.framePresent == 1 ? PXIMAGE_FORMAT_PNG
                                                            : PXIMAGE_FORMAT_JPG);
    if (!canvas.IsValid())
        return false;
    canvas.Clear(0);
    PaintSlideBackground(canvas, SaverSettings);
    return true;
}

// The picture at `index`, framed when the settings have a frame, fitted when they or the
// preview ask it, in the middle of the canvas.
void PlacePicture(int index, LONG width, LONG height, bool preview, PxImage& canvas) {
    PxImage picture;
    CString path = WorkFolder + "\\" + ImageNames[index];
    // A picture fitted to the canvas needs no more pixels than cover it there.
    const bool fitted = SaverSettings.imageSizing == 1 || preview;
    const SIZE box = fitted ? SIZE{width, height} : SIZE{};
    // A frame that cannot be built (its picture unreadable) leaves the picture unframed.
    const bool framed = SaverSettings.framePresent != 0;
    const bool withFrame = framed && BuildFramedPicture(path, FrameSettings, picture, box);
    if (!withFrame)
        LoadShownPicture(path, box, picture);
    if (!picture.IsValid())
        return;
    if (fitted) {
        SIZE fit = FitSlidePicture(width, height, static_cast<LONG>(picture.GetWidth()),
                                   static_cast<LONG>(picture.GetHeight()));
        if (fit.cx > 0 && fit.cy > 0)
            picture.Resample(fit.cx, fit.cy, 1);
    }
    const LONG pw = static_cast<LONG>(picture.GetWidth()),
               ph = static_cast<LONG>(picture.GetHeight());
    const LONG x = (width - pw) / 2, y = (height - ph) / 2;
    if (withFrame && static_cast<FrameType>(FrameSettings.type) == FrameType::WholePicture)
        PasteSlideImage(canvas, picture, x, y);
    else
        canvas.BlendFromEx(picture, 0, 0, pw, ph, x, y);
}

// The caption of the picture at `index`, where the settings place it (if anywhere).
void DrawCaption(int index, LONG width, LONG height, PxImage& canvas) {
    const int position = SaverSettings.captionPosition;
    const auto caption = static_cast<CaptionPosition>(position);
    if (caption < CaptionPosition::TopLeft || caption > CaptionPosition::BottomRight ||
        index >= ImageCaptions.GetSize())
        return;
    const LOGFONTA& font = SaverSettings.captionFont;
    CString text = ImageCaptions[index];
    SIZE extent = canvas.MeasureString(nullptr, text, font.lfFaceName, font.lfHeight, font.lfWeight,
                                       font.lfItalic, font.lfUnderline);
    POINT at = SlideCaptionOrigin(position, width, height, extent.cx);
    canvas.DrawString(nullptr, at.x, at.y, text, PxImage::RgbToRgbQuad(SaverSettings.captionColor),
                      font.lfFaceName, font.lfHeight, font.lfWeight, font.lfItalic,
                      font.lfUnderline, false);
}

} // namespace

int ChooseSlideIndex(int current, int order, int count, const std::function<int()>& random) {
    if (count <= 0)
        return -1;
    int index = current;
    switch (static_cast<PlayOrder>(order)) {
    case PlayOrder::Sequential:
        if (index >= count || index < 0)
            index = 0;
        return index;
    case PlayOrder::Backward:
        if (index < 0 || index >= count)
            index = count - 1;
        return index;
    case PlayOrder::Random:
        if (count == 1)
            return 0;
        do {
            index = random() % count;
        } while (index == current);
        break;
    default:
        index = random() % count;
        break;
    }
    if (index < 0)
        index = -index;
    if (index >= count)
        index = count - 1;
    return index;
}

POINT SlideCaptionOrigin(int position, LONG width, LONG height, LONG textWidth) {
    const LONG third = width / 3;
    LONG span = 0;
    const auto at = static_cast<CaptionPosition>(position);
    switch (at) {
    case CaptionPosition::TopLeft:
    case CaptionPosition::BottomLeft:
        span = third;
        break;
    case CaptionPosition::TopCenter:
    case CaptionPosition::BottomCenter:
        span = 3 * third;
        break;
    default:
        span = 5 * third;
        break;
    }
    // A caption wider than its column starts at the left edge.
    LONG x = span > textWidth ? (span - textWidth) / 2 : 0;
    LONG y = at <= CaptionPosition::TopRight ? height / 10 : (height / 10) * 9;
    return POINT{x, y};
}

int SlideComposer::PickPicture(int order) {
    // Each draw starts from a new seed.
    if (DrawsPictures(static_cast<PlayOrder>(order)))
        (seed ? seed : LibrarySeed)(static_cast<unsigned>(std::time(nullptr)));
    const int count = static_cast<int>(ImageNames.GetSize());
    return ChooseSlideIndex(pictureIndex, order, count, random ? random : LibraryRandom);
}

void SlideComposer::StepPicture(int order) {
    const auto step = static_cast<PlayOrder>(order);
    if (step == PlayOrder::Sequential)
        pictureIndex += 1;
    else if (step == PlayOrder::Backward)
        pictureIndex -= 1;
}

void SlideComposer::Compose(LONG width, LONG height, bool preview, PxImage& canvas) {
    if (!StartCanvas(width, height, canvas))
        return;
    const int order = SaverSettings.imageOrder;
    const int index = PickPicture(order);
    if (index < 0)
        return; // no pictures: the background alone
    pictureIndex = index;
    PlacePicture(index, width, height, preview, canvas);
    DrawCaption(index, width, height, canvas);
    StepPicture(order);
}
