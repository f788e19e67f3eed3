// The background of a slide: one colour or one of the gradient kinds, painted into the whole
// canvas before the picture goes on it.
#pragma once

#include "imagelib/px_image.h"
#include "saver/theme/theme_globals.h"

// The background of the settings, painted into the whole canvas. Rows are as the canvas
// stores them (row 0 at the bottom of the screen).
void PaintSlideBackground(PxImage& canvas, const SaverSettingsValues& settings);

// The whole of a 24-bit image in one colour.
void FillSlideColour(PxImage& canvas, COLORREF colour);
