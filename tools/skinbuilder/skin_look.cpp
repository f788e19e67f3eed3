#include "tools/skinbuilder/skin_look.h"

#include "tools/skinbuilder/skin_parts.h"

Canvas LookImage::Draw() const {
    Canvas canvas(width, height);
    for (const auto step : steps)
        step(canvas);
    return canvas;
}

void AddLookObjects(SkinFileWriter& writer, const SkinLook& look) {
    for (const auto& make : look.objects)
        writer.AddObject(make());
}

SkinFileWriter BuildSkin(const SkinLook& look) {
    SkinFileWriter writer;
    writer.SetRevision(SkinFormatRevision::kMajor, SkinFormatRevision::kNewestMinor);
    AddLookObjects(writer, look);
    for (const LookImage& image : look.images)
        writer.AddImage(skin_parts::Image(image.name, image.Draw()));
    for (const NamedText& entry : look.namedEntries) {
        auto named = std::make_unique<NamedSkinEntry>();
        named->SetName(entry.name);
        SetText(named->text, entry.text);
        writer.AddNamedEntry(std::move(named));
    }
    return writer;
}
