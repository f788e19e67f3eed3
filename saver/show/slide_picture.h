// The picture a slide shows: loaded no larger than its box needs, fitted to the canvas and
// pasted onto it.
#pragma once

#include "imagelib/px_image.h"

// The size a picture of pw x ph takes when fitted into a canvas of width x height.
SIZE FitSlidePicture(LONG width, LONG height, LONG pw, LONG ph);

// Loads a picture to be shown fitted into a box of `fit` (0 x 0: at its own size), decoded no
// larger than it takes to cover its fitted size. A picture refused for its size is reported on
// standard error, once for each file name.
bool LoadShownPicture(const char* path, SIZE fit, PxImage& picture);

// Copies every pixel (with alpha) of `image` onto `canvas` at (x, y), counted as the canvas
// stores rows; no transparency test.
void PasteSlideImage(PxImage& canvas, const PxImage& image, LONG x, LONG y);
