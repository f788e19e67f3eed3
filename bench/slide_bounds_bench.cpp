// What a small hostile file costs a slide at full HD: GIFs and a JPEG whose size claims far
// more pixels than the file holds, frame records with huge pieces, and captions in fonts of any
// height. Each file is under
// 64 KB and each slide should stay within budget_ms. The attack GIFs are our own writer's
// files with their sizes raised.
#include "imagelib/px_image.h"
#include "saver/show/slide_composer.h"
#include "saver/theme/theme_globals.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 1080;

void PutWord(std::vector<BYTE>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<BYTE>(value & 0xFF);
    bytes[at + 1] = static_cast<BYTE>(value >> 8);
}

// A two-colour GIF of our writer, its logical screen (and, when frameWidth > 0, its frame)
// claiming another size. Empty when the writer's layout is not the one expected.
std::vector<BYTE> RaisedGif(LONG width, LONG height, unsigned screenWidth, unsigned screenHeight,
                            unsigned frameWidth = 0, unsigned frameHeight = 0) {
    PxImage picture(width, height, 1, PXIMAGE_FORMAT_GIF);
    picture.SetPaletteColor(0, 0, 0, 0);
    picture.SetPaletteColor(1, 255, 255, 255);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            picture.SetPixelIndex(x, y, static_cast<BYTE>((x ^ y) & 1));
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!picture.EncodeToMemory(buffer, size, PXIMAGE_FORMAT_GIF))
        return {};
    std::vector<BYTE> bytes(buffer, buffer + size);
    std::free(buffer);
    // Header and a two-entry table, then the graphic control extension, then the frame.
    const std::size_t descriptor = 13 + 2 * 3 + 8;
    if (bytes.size() < descriptor + 10 || bytes[descriptor] != ',')
        return {};
    PutWord(bytes, 6, screenWidth);
    PutWord(bytes, 8, screenHeight);
    if (frameWidth > 0) {
        PutWord(bytes, descriptor + 5, frameWidth);
        PutWord(bytes, descriptor + 7, frameHeight);
    }
    return bytes;
}

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "lv_slide_bounds_bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f)
        return false;
    const bool good =
        !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && good;
}

void SetUpTheme(const char* picture) {
    ResetThemeGlobals();
    WorkFolder = Folder().string().c_str();
    ImageNames.Add(picture);
    ImageCaptions.Add("");
    SaverSettings.imageSizing = 1;
    SaverSettings.imageOrder = 0;
    SaverSettings.backgroundMode = 0;
    SaverSettings.framePresent = 0;
}

void ComposeSlides(benchmark::State& state, std::size_t fileBytes) {
    SlideComposer composer;
    for (auto _ : state) {
        PxImage canvas;
        composer.pictureIndex = 0;
        composer.Compose(kWidth, kHeight, false, canvas);
        benchmark::DoNotOptimize(canvas.GetBits(0));
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.counters["budget_ms"] = 50;
    ResetThemeGlobals();
}

// Arg 0: a 2 x 2 frame on a screen of 25367 x 28528; 1: a frame claiming 10240 x 7680 with the
// data of 64 x 48 pixels on a screen of 17448 x 19782.
void BM_SlideFromHostileGif(benchmark::State& state) {
    const bool frameClaims = state.range(0) != 0;
    const std::vector<BYTE> bytes =
        frameClaims ? RaisedGif(64, 48, 17448, 19782, 10240, 7680) : RaisedGif(2, 2, 25367, 28528);
    if (!WriteFile(Folder() / "hostile.gif", bytes)) {
        state.SkipWithError("the attack GIF could not be written");
        return;
    }
    SetUpTheme("hostile.gif");
    ComposeSlides(state, bytes.size());
}
BENCHMARK(BM_SlideFromHostileGif)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A JPEG of our writer of 16 x 16 pixels whose frame header claims 65500 x 65500: at an eighth
// it would fit the image library's limit, but the file holds no data for such a picture.
void BM_SlideFromHostileJpeg(benchmark::State& state) {
    PxImage picture(16, 16, 24, PXIMAGE_FORMAT_BMP);
    picture.Clear(120);
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!picture.EncodeToMemory(buffer, size, PXIMAGE_FORMAT_JPG)) {
        state.SkipWithError("the attack JPEG could not be written");
        return;
    }
    std::vector<BYTE> bytes(buffer, buffer + size);
    std::free(buffer);
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = bytes[i + 7] = 0xFF;
            bytes[i + 6] = bytes[i + 8] = 0xDC;
            break;
        }
    if (!WriteFile(Folder() / "hostile.jpg", bytes)) {
        state.SkipWithError("the attack JPEG could not be written");
        return;
    }
    SetUpTheme("hostile.jpg");
    ComposeSlides(state, bytes.size());
}
BENCHMARK(BM_SlideFromHostileJpeg)->Unit(benchmark::kMillisecond);

// A PNG frame of type 0, tiled, whose upper-middle piece and extra space are both range(0)
// square, around a small picture.
void BM_SlideWithHugeFramePieces(benchmark::State& state) {
    PxImage picture(64, 48, 24, PXIMAGE_FORMAT_BMP);
    picture.Clear(90);
    PxImage frame(30, 30, 24, PXIMAGE_FORMAT_PNG);
    frame.Clear(200);
    if (!picture.Save((Folder() / "small.bmp").string().c_str(), PXIMAGE_FORMAT_BMP) ||
        !frame.Save((Folder() / "frame.png").string().c_str(), PXIMAGE_FORMAT_PNG)) {
        state.SkipWithError("the theme's pictures could not be written");
        return;
    }
    SetUpTheme("small.bmp");
    SaverSettings.framePresent = 1;
    FrameSettings.format = 1;
    FrameSettings.type = 0;
    FrameSettings.stretch_mode = 0;
    const std::string huge = std::to_string(state.range(0)) + " " + std::to_string(state.range(0));
    FrameSettings.upleft = FrameSettings.upright = FrameSettings.ctleft = FrameSettings.ctright =
        "10 10";
    FrameSettings.btleft = FrameSettings.btmid = FrameSettings.btright = "10 10";
    FrameSettings.upmid = huge.c_str();
    FrameSettings.extraspace = huge.c_str();
    FrameSettings.framePicturePath = (Folder() / "frame.png").string().c_str();
    ComposeSlides(state, 0);
}
BENCHMARK(BM_SlideWithHugeFramePieces)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Tiled edges of an honest frame whose pieces fill its picture, around a picture with 2000
// pixels of extra space: each edge is built once, however long its run.
void BM_SlideWithLongTiledEdges(benchmark::State& state) {
    PxImage picture(64, 48, 24, PXIMAGE_FORMAT_BMP);
    picture.Clear(90);
    PxImage frame(300, 300, 24, PXIMAGE_FORMAT_PNG);
    frame.Clear(200);
    if (!picture.Save((Folder() / "small.bmp").string().c_str(), PXIMAGE_FORMAT_BMP) ||
        !frame.Save((Folder() / "frame300.png").string().c_str(), PXIMAGE_FORMAT_PNG)) {
        state.SkipWithError("the theme's pictures could not be written");
        return;
    }
    SetUpTheme("small.bmp");
    SaverSettings.framePresent = 1;
    FrameSettings.format = 1;
    FrameSettings.type = 0;
    FrameSettings.stretch_mode = 0;
    FrameSettings.upleft = FrameSettings.upright = FrameSettings.ctleft = FrameSettings.ctright =
        "100 100";
    FrameSettings.btleft = FrameSettings.btmid = FrameSettings.btright = FrameSettings.upmid =
        "100 100";
    FrameSettings.extraspace = "2000 2000";
    FrameSettings.framePicturePath = (Folder() / "frame300.png").string().c_str();
    ComposeSlides(state, 0);
}
BENCHMARK(BM_SlideWithLongTiledEdges)->Unit(benchmark::kMillisecond);

// A caption in a font of height range(0) (the theme's LOGFONT, either sign) at position
// range(1), over a small picture. -40000 took minutes and gigabytes a slide.
void BM_SlideWithCaptionFontHeight(benchmark::State& state) {
    PxImage picture(64, 48, 24, PXIMAGE_FORMAT_BMP);
    picture.Clear(90);
    if (!picture.Save((Folder() / "small.bmp").string().c_str(), PXIMAGE_FORMAT_BMP)) {
        state.SkipWithError("the theme's picture could not be written");
        return;
    }
    SetUpTheme("small.bmp");
    ImageCaptions[0] = "Evening over the harbour, seen from the old lighthouse";
    SaverSettings.captionPosition = static_cast<std::int32_t>(state.range(1));
    SaverSettings.captionColor = RGB(250, 250, 210);
    SaverSettings.captionFont = LOGFONTA{};
    SaverSettings.captionFont.lfHeight = static_cast<LONG>(state.range(0));
    SaverSettings.captionFont.lfWeight = FW_BOLD;
    std::snprintf(SaverSettings.captionFont.lfFaceName, LF_FACESIZE, "%s", "Arial");
    ComposeSlides(state, 0);
}
BENCHMARK(BM_SlideWithCaptionFontHeight)
    ->Args({-24, 5})
    ->Args({-40000, 5})
    ->Args({-40000, 1})
    ->Args({32767, 3})
    ->Args({-2147483647 - 1, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
