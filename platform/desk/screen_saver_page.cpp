#include "desk/screen_saver_page.h"

#include "desk/child_process.h"
#include "desk/saver_choice.h"
#include "display/foreign_window.h"
#include "win32/win32.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lv::desk {
namespace {

constexpr WORD kPageTemplate = 62001;
constexpr UINT kNoneText = 62010;
constexpr UINT kWaitRangeText = 62011;
constexpr UINT kTitleText = 62012;

constexpr int kScreen = 1102;
constexpr int kSaverList = 1110;
constexpr int kSettingsButton = 1111;
constexpr int kPreviewButton = 1112;
constexpr int kWaitEdit = 1114;
constexpr int kWaitSpin = 1115;
constexpr int kApplyButton = 1120;
constexpr int kMaxMinutes = 9999;

// Posted to the dialog: start the monitor's preview (once the dialog shows); a child ended.
constexpr UINT kStartPreview = WM_APP + 1;
constexpr UINT kChildEnded = WM_APP + 2;

struct Page {
    std::vector<SaverFile> savers;
    int chosen = -1;     // index in savers; -1: none
    DWORD preview = 0;   // the monitor's preview process
    DWORD mode = 0;      // a saver's settings or show, while it runs
    bool loading = true; // controls are being filled: their changes are not the person's
};

std::string Text(UINT id) {
    char text[256] = {};
    const int length = LoadStringA(nullptr, id, text, sizeof text);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

const SaverFile* Chosen(const Page& page) {
    return page.chosen >= 0 ? &page.savers[static_cast<std::size_t>(page.chosen)] : nullptr;
}

void StopPreview(HWND dialog, Page& page) {
    // The preview draws into the shared screen; taking the sharing back ends it.
    lv::display::unshare_window(GetDlgItem(dialog, kScreen));
    page.preview = 0;
    InvalidateRect(GetDlgItem(dialog, kScreen), nullptr, TRUE);
}

void StartPreview(HWND dialog, Page& page) {
    StopPreview(dialog, page);
    const SaverFile* saver = Chosen(page);
    if (!saver || page.mode)
        return;
    HWND screen = GetDlgItem(dialog, kScreen);
    if (!lv::display::share_window(screen))
        return; // no display to share on: the monitor stays dark
    const std::string parameters =
        "/p " +
        std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(screen)));
    page.preview = start_child(saver->path, parameters, dialog, kChildEnded);
}

void EnableSaverButtons(HWND dialog, const Page& page) {
    const BOOL usable = Chosen(page) && !page.mode ? TRUE : FALSE;
    EnableWindow(GetDlgItem(dialog, kSettingsButton), usable);
    EnableWindow(GetDlgItem(dialog, kPreviewButton), usable);
}

// Settings (/c) or Preview (/s): the monitor's preview stops until the mode ends.
void RunMode(HWND dialog, Page& page, const char* mode) {
    const SaverFile* saver = Chosen(page);
    if (!saver || page.mode)
        return;
    StopPreview(dialog, page);
    page.mode = start_child(saver->path, mode, dialog, kChildEnded);
    EnableSaverButtons(dialog, page);
    if (!page.mode)
        StartPreview(dialog, page);
}

void ChangedByPerson(HWND dialog, const Page& page) {
    if (!page.loading)
        EnableWindow(GetDlgItem(dialog, kApplyButton), TRUE);
}

// OK and Apply: the wait is checked, then everything is stored. False keeps the dialog open.
bool Store(HWND dialog, Page& page) {
    BOOL number = FALSE;
    const UINT minutes = GetDlgItemInt(dialog, kWaitEdit, &number, FALSE);
    if (!number || minutes < 1 || minutes > kMaxMinutes) {
        MessageBoxA(dialog, Text(kWaitRangeText).c_str(), Text(kTitleText).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kWaitEdit));
        SendDlgItemMessageA(dialog, kWaitEdit, EM_SETSEL, 0, -1);
        return false;
    }
    if (!store_choice(Chosen(page), static_cast<int>(minutes)))
        std::fprintf(stderr, "Display Properties: the screen saver settings could not be stored\n");
    EnableWindow(GetDlgItem(dialog, kApplyButton), FALSE);
    return true;
}

void Load(HWND dialog, Page& page) {
    page.savers = installed_savers();
    const std::optional<std::size_t> active = active_saver(page.savers);
    page.chosen = active ? static_cast<int>(*active) : -1;
    HWND list = GetDlgItem(dialog, kSaverList);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(kNoneText).c_str()));
    for (const SaverFile& saver : page.savers)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(saver.title.c_str()));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(page.chosen + 1), 0);
    SendDlgItemMessageA(dialog, kWaitSpin, UDM_SETRANGE32, 1, kMaxMinutes);
    SetDlgItemInt(dialog, kWaitEdit, static_cast<UINT>(wait_minutes()), FALSE);
    SendDlgItemMessageA(dialog, kWaitEdit, EM_LIMITTEXT, 4, 0);
    EnableWindow(GetDlgItem(dialog, kApplyButton), FALSE);
    EnableSaverButtons(dialog, page);
    page.loading = false;
}

void Command(HWND dialog, Page& page, WORD id, WORD code) {
    switch (id) {
    case kSaverList:
        if (code != CBN_SELCHANGE)
            return;
        page.chosen =
            static_cast<int>(SendDlgItemMessageA(dialog, kSaverList, CB_GETCURSEL, 0, 0)) - 1;
        if (page.chosen >= static_cast<int>(page.savers.size()))
            page.chosen = -1;
        EnableSaverButtons(dialog, page);
        StartPreview(dialog, page);
        ChangedByPerson(dialog, page);
        return;
    case kWaitEdit:
        if (code == EN_CHANGE)
            ChangedByPerson(dialog, page);
        return;
    case kSettingsButton:
        RunMode(dialog, page, "/c");
        return;
    case kPreviewButton:
        RunMode(dialog, page, "/s");
        return;
    case kApplyButton:
        Store(dialog, page);
        return;
    case IDOK:
        if (Store(dialog, page))
            EndDialog(dialog, IDOK);
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    default:
        return;
    }
}

INT_PTR CALLBACK PageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* page = reinterpret_cast<Page*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        page = reinterpret_cast<Page*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        Load(dialog, *page);
        PostMessageA(dialog, kStartPreview, 0, 0);
        return TRUE;
    case kStartPreview:
        StartPreview(dialog, *page);
        return TRUE;
    case kChildEnded:
        if (static_cast<DWORD>(wParam) == page->mode) {
            page->mode = 0;
            EnableSaverButtons(dialog, *page);
            StartPreview(dialog, *page);
        }
        return TRUE;
    case WM_COMMAND:
        Command(dialog, *page, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_DESTROY:
        StopPreview(dialog, *page);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int run_display_properties() {
    Page page;
    const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCE(kPageTemplate), nullptr,
                                           &PageProc, reinterpret_cast<LPARAM>(&page));
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}

} // namespace lv::desk
