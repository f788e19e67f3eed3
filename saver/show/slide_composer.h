// Composes one slide of the show: the background (slide_background.h), the fitted and
// optionally framed picture (slide_picture.h, slide_frame.h) and its caption, into a canvas
// image the size of the screen or the preview.
#pragma once

#include "imagelib/px_image.h"
#include "saver/theme/theme_globals.h"

#include <functional>

// The index of the picture to show for `order` (a PlayOrder; any other value: one random
// pick) out of `count` pictures, from the current index. -1 when there are none.
int ChooseSlideIndex(int current, int order, int count, const std::function<int()>& random);

// Left edge and text-box bottom row (from the top) of a caption of width `textWidth` at
// a CaptionPosition from TopLeft to BottomRight.
POINT SlideCaptionOrigin(int position, LONG width, LONG height, LONG textWidth);

class SlideComposer {
public:
    // Composes the slide of the current picture into `canvas` (width x height) and advances
    // to the next picture. `preview` always fits the picture to the canvas.
    void Compose(LONG width, LONG height, bool preview, PxImage& canvas);

    int pictureIndex = 0;
    // The random source of the random orders and its seeding; the C library's by default.
    std::function<int()> random;
    std::function<void(unsigned)> seed;

private:
    // The index of the picture to show for the play order, seeding the drawing orders first.
    int PickPicture(int order);
    // Moves on from the shown picture as the sequential and backward orders do.
    void StepPicture(int order);
};
