// Skins with hostile values, bound to a dialog that holds a few of the control classes the
// toolkit skins and painted headless. The input patches a skin the project's builder writes
// (the full skin, or the default one): its first byte chooses the skin (bit 0) and which
// classes the dialog holds (the rest: the first of kPerInput classes taken in turn, so every
// class is reached across inputs), then every eight bytes are a u32 offset into the unpacked
// file and the u32 written there. The empty input paints the builder's skin as it is, so the
// builder's skins are the seeds. A dialog of every class at once painted about two inputs a
// second: each window's paint and visible region grow with its siblings.
#include "skin/core/glazework.h"
#include "skin/core/mem_stream.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_format_version.h"
#include "skin/core/skin_manager.h"
#include "tools/skinbuilder/default_skin.h"
#include "tools/skinbuilder/full_skin.h"

#include "util/le_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Control {
    const char* className;
    DWORD style;
};

// Every class the toolkit's class table names, buttons in each of their kinds.
constexpr std::array<Control, 28> kControls{{
    {"Button", BS_PUSHBUTTON},
    {"Button", BS_DEFPUSHBUTTON},
    {"Button", BS_AUTOCHECKBOX},
    {"Button", BS_AUTO3STATE},
    {"Button", BS_AUTORADIOBUTTON},
    {"Button", BS_GROUPBOX},
    {"Static", SS_LEFT},
    {"Static", SS_ETCHEDHORZ},
    {"Edit", ES_LEFT | WS_BORDER},
    {"Edit", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | WS_BORDER},
    {"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL},
    {"ComboBox", CBS_DROPDOWN},
    {"ListBox", LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
    {"ScrollBar", SBS_HORZ},
    {"ScrollBar", SBS_VERT},
    {"msctls_progress32", 0},
    {"msctls_progress32", PBS_VERTICAL},
    {"msctls_trackbar32", TBS_AUTOTICKS},
    {"msctls_updown32", 0},
    {"SysTabControl32", 0},
    {"SysListView32", LVS_REPORT | WS_BORDER},
    {"SysTreeView32", TVS_HASLINES | WS_BORDER},
    {"SysIPAddress32", 0},
    {"SysHeader32", 0},
    {"msctls_statusbar32", 0},
    {"ToolbarWindow32", 0},
    {"ReBarWindow32", 0},
    {"SysAnimate32", 0},
}};

std::vector<std::uint8_t> g_fullSkin;
std::vector<std::uint8_t> g_defaultSkin;

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Controls of one input: enough that siblings overlap and clip one another.
constexpr std::size_t kPerInput = 4;

// An empty dialog with a caption and a system menu, 100 x 64 units: the controls reach past
// its client area, so they are clipped by it too. Every pixel is painted a few times over
// with sanitizers watching: a small window is what keeps an input cheap.
std::vector<std::uint8_t> DialogTemplate() {
    std::vector<std::uint8_t> bytes;
    lv::ByteWriter w(bytes);
    w.u32(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME);
    w.u32(0);  // extended style
    w.u16(0);  // items
    w.u16(10); // x, y, cx, cy
    w.u16(10);
    w.u16(100);
    w.u16(64);
    w.u16(0); // no menu, the dialog class, no title
    w.u16(0);
    w.u16(0);
    w.zeros(4);
    return bytes;
}

void Pump() {
    MSG message{};
    for (int i = 0; i < 10000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void PaintDialog(std::size_t first) {
    static const std::vector<std::uint8_t> dialogTemplate = DialogTemplate();
    HWND dialog = CreateDialogIndirectParamA(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), nullptr, DialogProc, 0);
    if (!dialog)
        return;
    for (std::size_t i = 0; i < kPerInput; ++i) {
        const Control& control = kControls[(first + i) % kControls.size()];
        const int id = 100 + static_cast<int>(i);
        HWND child = CreateWindowExA(
            0, control.className, "Text", WS_CHILD | WS_VISIBLE | control.style,
            4 + static_cast<int>(i % 2) * 80, 4 + static_cast<int>(i / 2) * 30, 90, 34, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        if (child && std::strcmp(control.className, "ComboBox") == 0) {
            SendMessageA(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("One"));
            SendMessageA(child, CB_SETCURSEL, 0, 0);
        }
        if (child && std::strcmp(control.className, "ListBox") == 0)
            SendMessageA(child, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("One"));
    }
    // Shown, the dialog and its controls paint; a new size lays the frame out and builds its
    // region again, and everything paints once more (the new size invalidates it all).
    Pump();
    SetWindowPos(dialog, nullptr, 0, 0, 220, 170, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    DestroyWindow(dialog);
    Pump();
}

// One input reaches some twelve thousand edges of the toolkit, the layer and the image library;
// the entropic schedule's bookkeeping for each of them took a third of the time of an input.
// The plain schedule runs half as many inputs again in the same time and reaches as many
// features. A flag given on the command line still wins: it comes later.
void PreferThePlainSchedule(int* argc, char*** argv) {
    static std::vector<char*> arguments;
    static char plain[] = "-entropic=0";
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), plain);
    arguments.push_back(nullptr);
    *argv = arguments.data();
    *argc += 1;
}

} // namespace

// Painting allocates at every step; recording a deep stack for each allocation cost a fifth of
// the time. A report still shows the whole stack of the fault.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=4";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PreferThePlainSchedule(argc, argv);
    setenv("LUMIVISTA_DISPLAY", "headless", 1);
    g_fullSkin = full_skin::Build().FileBytes();
    g_defaultSkin = default_skin::Build().FileBytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file = size > 0 && (data[0] & 1) ? g_defaultSkin : g_fullSkin;
    for (std::size_t at = 1; at + 8 <= size; at += 8) {
        std::uint32_t offset = 0;
        std::memcpy(&offset, data + at, 4);
        offset %= static_cast<std::uint32_t>(file.size() - 3);
        std::memcpy(file.data() + offset, data + at + 4, 4);
    }
    const std::vector<std::uint8_t> container = PackSkinContainer(file);
    MemStream stream(container.data(), static_cast<std::uint32_t>(container.size()));
    auto skin = std::make_unique<SkinData>();
    const bool loaded = skin->Load(stream) == 1;
    SkinFormatVersion.Reset();
    if (!loaded)
        return 0;
    GlazeworkStartup(nullptr, "Fuzz", 0, 0);
    SkinManager::Instance().SetSkin(std::move(skin));
    GlazeworkSetDialogSkinName("Dialog");
    PaintDialog(size > 0 ? (data[0] >> 1) % kControls.size() : 0);
    GlazeworkShutdown();
    Pump();
    return 0;
}
