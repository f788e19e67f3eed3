#include "desk/screen_saver_page.h"

#include "desk/child_process.h"
#include "desk/saver_choice.h"
#include "dialog/screen_saver_password.h"
#include "display/foreign_window.h"
#include "resources/desk_resource_ids.h"
#include "system/version.h"
#include "win32/win32.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lv::desk {
namespace {

constexpr int kMaxMinutes = 9999;

// Posted to the dialog: start the monitor's preview (once the dialog shows); a child ended.
constexpr UINT kStartPreview = WM_APP + 1;
constexpr UINT kChildEnded = WM_APP + 2;

struct Page {
    std::vector<SaverFile> savers;
    int chosen = -1;        // index in savers; -1: none
    DWORD preview = 0;      // the monitor's preview process
    DWORD mode = 0;         // a saver's settings or show, while it runs
    int mode_button = 0;    // the button that started it
    bool loading = true;    // controls are being filled: their changes are not the person's
    bool passwords = false; // the 95/98/ME family: the saver keeps a password of its own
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
    lv::display::unshare_window(GetDlgItem(dialog, IDC_MONITOR_SCREEN));
    page.preview = 0;
    InvalidateRect(GetDlgItem(dialog, IDC_MONITOR_SCREEN), nullptr, TRUE);
}

void StartPreview(HWND dialog, Page& page) {
    StopPreview(dialog, page);
    const SaverFile* saver = Chosen(page);
    if (!saver || page.mode)
        return;
    HWND screen = GetDlgItem(dialog, IDC_MONITOR_SCREEN);
    if (!lv::display::share_window(screen))
        return; // no display to share on: the monitor stays dark
    const std::string parameters =
        "/p " +
        std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(screen)));
    page.preview = start_child(saver->path, parameters, dialog, kChildEnded);
}

void EnableSaverButtons(HWND dialog, const Page& page) {
    const BOOL usable = Chosen(page) && !page.mode ? TRUE : FALSE;
    EnableWindow(GetDlgItem(dialog, IDC_SETTINGS), usable);
    EnableWindow(GetDlgItem(dialog, IDC_PREVIEW), usable);
    const bool protects = IsDlgButtonChecked(dialog, IDC_PASSWORD_CHECK) == BST_CHECKED;
    EnableWindow(GetDlgItem(dialog, IDC_PASSWORD_CHANGE), usable && protects ? TRUE : FALSE);
}

// The NT family's saver asks for no password of its own: the two controls go and the page
// closes up beneath them.
void HidePasswordControls(HWND dialog) {
    ShowWindow(GetDlgItem(dialog, IDC_PASSWORD_CHECK), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_PASSWORD_CHANGE), SW_HIDE);
    RECT step{0, 0, 0, 20}; // the row's height in dialog units
    MapDialogRect(dialog, &step);
    const int dy = step.bottom;
    auto place = [&](HWND control, int move, int grow) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(control, nullptr, r.left, r.top + move, r.right - r.left,
                     r.bottom - r.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(GetDlgItem(dialog, IDC_SAVER_GROUP), 0, -dy);
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), IDC_APPLY})
        place(GetDlgItem(dialog, id), -dy, 0);
    RECT frame{};
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Settings (/c) or Preview (/s): the monitor's preview stops until the mode ends.
void RunMode(HWND dialog, Page& page, const char* mode, int button) {
    const SaverFile* saver = Chosen(page);
    if (!saver || page.mode)
        return;
    StopPreview(dialog, page);
    page.mode = start_child(saver->path, mode, dialog, kChildEnded);
    page.mode_button = button;
    EnableSaverButtons(dialog, page);
    if (!page.mode)
        StartPreview(dialog, page);
}

void ChangedByPerson(HWND dialog, const Page& page) {
    if (!page.loading)
        EnableWindow(GetDlgItem(dialog, IDC_APPLY), TRUE);
}

// OK and Apply: the wait is checked, then everything is stored. False keeps the dialog open.
bool Store(HWND dialog, Page& page) {
    BOOL number = FALSE;
    const UINT minutes = GetDlgItemInt(dialog, IDC_WAIT_EDIT, &number, FALSE);
    if (!number || minutes < 1 || minutes > kMaxMinutes) {
        MessageBoxA(dialog, Text(IDS_WAIT_RANGE).c_str(), Text(IDS_TITLE).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_WAIT_EDIT));
        SendDlgItemMessageA(dialog, IDC_WAIT_EDIT, EM_SETSEL, 0, -1);
        return false;
    }
    bool stored = store_choice(Chosen(page), static_cast<int>(minutes));
    if (page.passwords)
        stored = lv::dialog::store_password_protection(
                     IsDlgButtonChecked(dialog, IDC_PASSWORD_CHECK) == BST_CHECKED) &&
                 stored;
    if (!stored)
        std::fprintf(stderr, "Display Properties: the screen saver settings could not be stored\n");
    EnableWindow(GetDlgItem(dialog, IDC_APPLY), FALSE);
    return true;
}

void Load(HWND dialog, Page& page) {
    page.savers = installed_savers();
    const std::optional<std::size_t> active = active_saver(page.savers);
    page.chosen = active ? static_cast<int>(*active) : -1;
    HWND list = GetDlgItem(dialog, IDC_SAVER_LIST);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(IDS_NONE).c_str()));
    for (const SaverFile& saver : page.savers)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(saver.title.c_str()));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(page.chosen + 1), 0);
    SendDlgItemMessageA(dialog, IDC_WAIT_SPIN, UDM_SETRANGE32, 1, kMaxMinutes);
    SetDlgItemInt(dialog, IDC_WAIT_EDIT, static_cast<UINT>(wait_minutes()), FALSE);
    SendDlgItemMessageA(dialog, IDC_WAIT_EDIT, EM_LIMITTEXT, 4, 0);
    page.passwords = lv::configured_windows_version().platform_id == 1;
    if (page.passwords)
        CheckDlgButton(dialog, IDC_PASSWORD_CHECK,
                       lv::dialog::password_protected_shown() ? BST_CHECKED : BST_UNCHECKED);
    else
        HidePasswordControls(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_APPLY), FALSE);
    EnableSaverButtons(dialog, page);
    page.loading = false;
}

void Command(HWND dialog, Page& page, WORD id, WORD code) {
    switch (id) {
    case IDC_SAVER_LIST:
        if (code != CBN_SELCHANGE)
            return;
        page.chosen =
            static_cast<int>(SendDlgItemMessageA(dialog, IDC_SAVER_LIST, CB_GETCURSEL, 0, 0)) - 1;
        if (page.chosen >= static_cast<int>(page.savers.size()))
            page.chosen = -1;
        EnableSaverButtons(dialog, page);
        StartPreview(dialog, page);
        ChangedByPerson(dialog, page);
        return;
    case IDC_WAIT_EDIT:
        if (code == EN_CHANGE)
            ChangedByPerson(dialog, page);
        return;
    case IDC_SETTINGS:
        RunMode(dialog, page, "/c", IDC_SETTINGS);
        return;
    case IDC_PREVIEW:
        RunMode(dialog, page, "/s", IDC_PREVIEW);
        return;
    case IDC_PASSWORD_CHECK:
        if (code == BN_CLICKED) {
            EnableSaverButtons(dialog, page);
            ChangedByPerson(dialog, page);
        }
        return;
    case IDC_PASSWORD_CHANGE: {
        // As the platform runs it: the saver's password mode with this dialog's handle.
        const std::string mode = "/a " + std::to_string(static_cast<unsigned long long>(
                                             reinterpret_cast<std::uintptr_t>(dialog)));
        RunMode(dialog, page, mode.c_str(), IDC_PASSWORD_CHANGE);
        return;
    }
    case IDC_APPLY:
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
            // The button lost the keyboard when it was disabled meanwhile: it has it again, so
            // that the page answers its keys once it is active.
            if (!IsChild(dialog, GetFocus()))
                SendMessageA(dialog, WM_NEXTDLGCTL,
                             reinterpret_cast<WPARAM>(GetDlgItem(dialog, page->mode_button)), TRUE);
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
    const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCE(IDD_SCREEN_SAVER_PAGE), nullptr,
                                           &PageProc, reinterpret_cast<LPARAM>(&page));
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}

} // namespace lv::desk
