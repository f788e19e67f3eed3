// One skin builder for every look. A look is what sets one skin apart from another: the objects
// it holds, in the order its file lists them, each made from the look's colours and parts; the
// artwork they refer to; and its named entries. default_skin.cpp and full_skin.cpp each
// describe one.
#pragma once

#include "tools/artkit/canvas.h"
#include "tools/skinbuilder/skin_file_writer.h"

#include <functional>
#include <memory>
#include <vector>

// An artwork image, drawn in steps, each over the last, on a canvas of its size that starts in
// the key colour.
struct LookImage {
    const char* name;
    int width;
    int height;
    std::vector<void (*)(Canvas&)> steps;

    Canvas Draw() const;
};

struct NamedText {
    const char* name;
    const char* text;
};

struct SkinLook {
    // Each makes one object; the file lists them in this order.
    std::vector<std::function<std::unique_ptr<SkinObject>()>> objects;
    std::vector<LookImage> images;
    std::vector<NamedText> namedEntries{};
};

void AddLookObjects(SkinFileWriter& writer, const SkinLook& look);

// Header 1.11, then the look's objects, images and named entries.
SkinFileWriter BuildSkin(const SkinLook& look);
