// The framed picture: the shown picture with a frame built around it from the pieces of a frame
// picture, as the frame settings cut and place them.
#pragma once

#include "imagelib/px_image.h"
#include "saver/theme/theme_globals.h"

// The picture with its frame around it, built from the frame picture and the piece sizes of
// the frame settings. False when the picture or the frame cannot be loaded. `fit` as for
// LoadShownPicture.
bool BuildFramedPicture(const char* picturePath, const FrameSettingsValues& frame, PxImage& framed,
                        SIZE fit = {});

// Makes the frames' key colour (magenta) the image's transparent colour, as the show treats
// frame pictures and framed pictures: BlendFromEx then leaves those pixels out.
void MarkFrameKeyTransparent(PxImage& image);
