// What one skin costs from its file to a painted dialog, the work the skin paint fuzz target
// does for each input: the full skin read from its container, and a dialog of four controls
// framed by it, shown, given a new size and closed.
#include "skin/core/glazework.h"
#include "skin/core/mem_stream.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_manager.h"
#include "tools/skinbuilder/full_skin.h"

#include "tools/rescomp/dialog_file.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const std::vector<std::uint8_t>& FullSkinContainer() {
    static const std::vector<std::uint8_t> container = full_skin::Build().ContainerBytes();
    return container;
}

std::unique_ptr<SkinData> LoadFullSkin() {
    const std::vector<std::uint8_t>& container = FullSkinContainer();
    MemStream stream(container.data(), static_cast<std::uint32_t>(container.size()));
    auto skin = std::make_unique<SkinData>();
    return skin->Load(stream) == 1 ? std::move(skin) : nullptr;
}

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A visible, captioned dialog of 120 x 80 units without controls.
std::vector<std::uint8_t> DialogTemplate() {
    rescomp::DialogSource dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
    dialog.x = 10;
    dialog.y = 10;
    dialog.cx = 120;
    dialog.cy = 80;
    return rescomp::write_dialog_template(dialog);
}

void Pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void BM_LoadFullSkin(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<SkinData> skin = LoadFullSkin();
        if (!skin) {
            state.SkipWithError("the full skin did not load");
            return;
        }
        benchmark::DoNotOptimize(skin.get());
    }
}
BENCHMARK(BM_LoadFullSkin)->Unit(benchmark::kMillisecond);

void BM_SkinnedDialogShownAndResized(benchmark::State& state) {
    GlazeworkStartup(nullptr, "Bench", 0, 0);
    SkinManager::Instance().SetSkin(LoadFullSkin());
    GlazeworkSetDialogSkinName("Dialog");
    const std::vector<std::uint8_t> dialogTemplate = DialogTemplate();
    struct Control {
        const char* className;
        DWORD style;
    };
    constexpr Control kControls[] = {{"Button", BS_PUSHBUTTON},
                                     {"Button", BS_AUTOCHECKBOX},
                                     {"Static", SS_LEFT},
                                     {"Edit", ES_LEFT | WS_BORDER}};
    for (auto _ : state) {
        HWND dialog = CreateDialogIndirectParamA(
            nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), nullptr, DialogProc,
            0);
        if (!dialog) {
            state.SkipWithError("no dialog");
            break;
        }
        int i = 0;
        for (const Control& control : kControls) {
            CreateWindowExA(0, control.className, "Text", WS_CHILD | WS_VISIBLE | control.style,
                            4 + (i % 2) * 80, 4 + (i / 2) * 30, 90, 34, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), nullptr,
                            nullptr);
            ++i;
        }
        Pump();
        SetWindowPos(dialog, nullptr, 0, 0, 260, 200, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        DestroyWindow(dialog);
        Pump();
    }
    GlazeworkShutdown();
    Pump();
}
BENCHMARK(BM_SkinnedDialogShownAndResized)->Unit(benchmark::kMillisecond);

} // namespace
