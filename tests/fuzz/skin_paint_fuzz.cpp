// Skins with hostile values, bound to a dialog that holds a few of the control classes the
// toolkit skins and painted headless. The input patches a skin the project's builder writes
// (the full skin, or the default one). Its first byte says what is painted: bit 0 chooses the
// skin, bit 1 keeps the dialog at its first size (clear: it is given a new size and painted
// again), bits 2-3 take one to four controls (none set: four), bit 4 shows the dialog without
// activating it (its frame drawn inactive, not inactive then active); the second byte chooses the
// first of the classes, taken in turn, so every class and the resize are reached across
// inputs while each input pays for a few. Then every eight bytes are a u32 offset into the
// unpacked file and the u32 written there. The empty input paints the full skin as it is with
// four controls and a resize, so the builder's skins are the seeds. A dialog of every class at
// once painted about two inputs a second: each window's paint and visible region grow with
// its siblings.
//
// The toolkit starts once: what an input leaves behind (its dialog, its skin and every
// skinner) goes with the input, as a shut-down would take it, and a window or skinner that
// outlives its input is reported: an input paints the same alone as after others.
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
#include <cstdio>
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
    w.u32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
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

// What the input's header chooses.
struct Choice {
    bool defaultSkin = false;
    bool resize = true;
    bool activate = true;
    std::size_t controls = kPerInput;
    std::size_t first = 0;
};

constexpr std::size_t kHeaderSize = 2;

Choice ChoiceOf(const std::uint8_t* data, std::size_t size) {
    Choice choice;
    if (size > 0) {
        choice.defaultSkin = (data[0] & 1) != 0;
        choice.resize = (data[0] & 2) == 0;
        choice.controls = kPerInput - ((data[0] >> 2) & 3);
        choice.activate = (data[0] & 16) == 0;
    }
    if (size > 1)
        choice.first = data[1] % kControls.size();
    return choice;
}

void PaintDialog(const Choice& choice) {
    static const std::vector<std::uint8_t> dialogTemplate = DialogTemplate();
    HWND dialog = CreateDialogIndirectParamA(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), nullptr, DialogProc, 0);
    if (!dialog)
        return;
    for (std::size_t i = 0; i < choice.controls; ++i) {
        const Control& control = kControls[(choice.first + i) % kControls.size()];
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
    // Shown once its controls are made, as a dialog from a template is, the dialog and its
    // controls paint once, its frame drawn active or, shown without activation, inactive. A
    // new size lays the frame out and builds its region again, and everything paints once more
    // (the new size invalidates it all).
    ShowWindow(dialog, choice.activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    Pump();
    if (choice.resize) {
        SetWindowPos(dialog, nullptr, 0, 0, 220, 170, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }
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
    // Starting and shutting the toolkit down for every input cost little but showed nothing
    // new: what a shut-down takes away, the end of each input takes (below).
    GlazeworkStartup(nullptr, "Fuzz", 0, 0);
    GlazeworkSetDialogSkinName("Dialog");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Choice choice = ChoiceOf(data, size);
    // The skin's copy keeps its room from input to input: a fresh megabyte for every input
    // is mapped and faulted in anew under the sanitizers.
    static std::vector<std::uint8_t> file;
    const std::vector<std::uint8_t>& skinBytes = choice.defaultSkin ? g_defaultSkin : g_fullSkin;
    file.assign(skinBytes.begin(), skinBytes.end());
    for (std::size_t at = kHeaderSize; at + 8 <= size; at += 8) {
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
    SkinManager::Instance().SetSkin(std::move(skin));
    PaintDialog(choice);
    // Nothing an input made may reach the next one: a window or a skinner left behind would
    // make the next input's paint depend on this one, and is a fault of its own.
    int windows = 0;
    EnumWindows(
        [](HWND, LPARAM count) {
            ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    if (windows != 0 || SkinManager::Instance().RegisteredCount() != 0) {
        std::fprintf(stderr, "skin_paint_fuzz: %d windows and %zu skinners outlive the input\n",
                     windows, SkinManager::Instance().RegisteredCount());
        std::abort();
    }
    // As a shut-down does: every skinner goes and an empty skin becomes current.
    SkinManager::Instance().RemoveAll();
    Pump();
    return 0;
}
