// The change-password and password dialogs of the 95/98/ME screen saver, and the two modules
// that carry them.
#include "dialog/screen_saver_password.h"

#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "dialog/message_box_layout.h"
#include "dialog/modal_loop.h"
#include "dialog/user_language_texts.h"
#include "system/modules.h"
#include "system/version.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/errors.h"
#include "win32/gdi.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace lv::dialog {
namespace {

constexpr const char* kFace = "Tahoma";
constexpr int kPoints = 8;
// In dialog units.
constexpr int kMargin = 7;
constexpr int kRowHeight = 12;
constexpr int kRowGap = 5;
constexpr int kEditWidth = 110;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT_PTR kPauseTimer = 2;
// With nobody typing the show goes on.
constexpr UINT kIdleMs = 30000;

struct PasswordTexts {
    const char* change_caption;
    const char* change_intro;
    const char* old_password;
    const char* new_password;
    const char* confirm;
    const char* mismatch;
    const char* wrong_old;
    const char* changed;
    const char* not_saved;
    const char* verify_caption;
    const char* verify_prompt;
    const char* wrong;
};

constexpr TextsByLanguage<PasswordTexts> kTexts{
    {"Change Password", "Change password for the screen saver",
     "&Old password:", "&New password:", "&Confirm new password:",
     "The new passwords you typed do not match. Type the new password in both boxes again.",
     "The old password you typed is not correct. Nothing has been changed.",
     "The screen saver password has been changed.",
     "The password could not be saved. Nothing has been changed.", "Screen Saver",
     "Type your screen saver password:", "The password is not correct."},
    {"パスワードの変更", "スクリーン セーバーのパスワードを変更します",
     "古いパスワード(&O):", "新しいパスワード(&N):", "新しいパスワードの確認入力(&C):",
     "入力した新しいパスワードが一致しません。両方のボックスに新しいパスワードをもう一度入力して"
     "ください。",
     "古いパスワードが正しくありません。何も変更されていません。",
     "スクリーン セーバーのパスワードを変更しました。",
     "パスワードを保存できませんでした。何も変更されていません。", "スクリーン セーバー",
     "スクリーン セーバーのパスワードを入力してください:", "パスワードが正しくありません。"},
    {"암호 변경", "화면 보호기 암호를 변경합니다",
     "이전 암호(&O):", "새 암호(&N):", "새 암호 확인(&C):",
     "입력한 새 암호가 일치하지 않습니다. 두 상자에 새 암호를 다시 입력하십시오.",
     "이전 암호가 올바르지 않습니다. 아무것도 변경되지 않았습니다.",
     "화면 보호기 암호가 변경되었습니다.",
     "암호를 저장할 수 없습니다. 아무것도 변경되지 않았습니다.", "화면 보호기",
     "화면 보호기 암호를 입력하십시오:", "암호가 올바르지 않습니다."},
};

const PasswordTexts& texts() {
    return in_user_language(kTexts);
}

// The widest of the texts in the dialog font, in dialog units.
int widest_units(const std::vector<const char*>& lines) {
    HFONT font = create_dialog_font(kFace, kPoints);
    const SIZE base = font_base_units(font);
    int widest = 0;
    for (const char* line : lines) {
        const SIZE pixels = measure_text(font, line, 0, DT_SINGLELINE);
        widest = std::max(widest, static_cast<int>(pixels_to_dialog_units(pixels, base).cx) + 2);
    }
    if (font)
        DeleteObject(font);
    return widest;
}

DialogTemplate base_template(const char* caption) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.caption = caption;
    t.font = kFace;
    t.point_size = kPoints;
    return t;
}

DialogItem password_edit(int id, int x, int y, int cx) {
    return dialog_item("Edit", "", static_cast<WORD>(id),
                       ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, x, y, cx,
                       kRowHeight);
}

void add_ok_cancel(DialogTemplate& t, int y) {
    const int right = t.cx - kMargin;
    t.items.push_back(dialog_item(
        "Button", message_box_label(IDOK), IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
        right - 2 * kButtonWidth - kButtonGap, y, kButtonWidth, kButtonHeight));
    t.items.push_back(dialog_item("Button", message_box_label(IDCANCEL), IDCANCEL,
                                  BS_PUSHBUTTON | WS_TABSTOP, right - kButtonWidth, y, kButtonWidth,
                                  kButtonHeight));
}

// Old password (when one is set), new password and its confirmation, labels fitted to the
// widest.
DialogTemplate change_template(bool ask_old) {
    const PasswordTexts& s = texts();
    DialogTemplate t = base_template(s.change_caption);
    std::vector<const char*> labels = {s.new_password, s.confirm};
    if (ask_old)
        labels.insert(labels.begin(), s.old_password);
    const int label_cx = widest_units(labels);
    const int intro_cx = widest_units({s.change_intro});
    const int row_cx = label_cx + 4 + kEditWidth;
    const int body_cx = std::max({row_cx, intro_cx, 2 * kButtonWidth + kButtonGap});
    t.cx = static_cast<short>(body_cx + 2 * kMargin);
    t.items.push_back(dialog_item("Static", s.change_intro, static_cast<WORD>(-1),
                                  SS_LEFT | SS_NOPREFIX, kMargin, kMargin, body_cx, 9));
    int y = kMargin + 9 + kRowGap + 2;
    const int edit_x = kMargin + body_cx - kEditWidth;
    auto add_row = [&](const char* label, int id) {
        t.items.push_back(dialog_item("Static", label, static_cast<WORD>(-1), SS_LEFT, kMargin,
                                      y + 2, label_cx, 9));
        t.items.push_back(password_edit(id, edit_x, y, kEditWidth));
        y += kRowHeight + kRowGap;
    };
    if (ask_old)
        add_row(s.old_password, kOldPasswordId);
    add_row(s.new_password, kNewPasswordId);
    add_row(s.confirm, kConfirmPasswordId);
    y += 2;
    t.cy = static_cast<short>(y + kButtonHeight + kMargin);
    add_ok_cancel(t, y);
    return t;
}

DialogTemplate verify_template() {
    const PasswordTexts& s = texts();
    DialogTemplate t = base_template(s.verify_caption);
    t.ex_style = WS_EX_TOPMOST; // over the full-screen show, which is topmost itself
    const int body_cx =
        std::max({widest_units({s.verify_prompt, s.wrong}), 150, 2 * kButtonWidth + kButtonGap});
    t.cx = static_cast<short>(body_cx + 2 * kMargin);
    t.items.push_back(dialog_item("Static", s.verify_prompt, kPromptId, SS_LEFT | SS_NOPREFIX,
                                  kMargin, kMargin, body_cx, 9));
    const int edit_y = kMargin + 9 + 4;
    t.items.push_back(password_edit(kPasswordId, kMargin, edit_y, body_cx));
    const int buttons_y = edit_y + kRowHeight + kRowGap + 2;
    t.cy = static_cast<short>(buttons_y + kButtonHeight + kMargin);
    add_ok_cancel(t, buttons_y);
    return t;
}

// An edit's whole text, however long; wiped by the holder when done.
struct SecretText {
    std::string text;
    ~SecretText() {
        if (!text.empty())
            sodium_memzero(text.data(), text.size());
    }
};

void read_edit(HWND dialog, int id, SecretText& into) {
    HWND edit = GetDlgItem(dialog, id);
    const int length = edit ? GetWindowTextLengthA(edit) : 0;
    into.text.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int got = length > 0 ? GetWindowTextA(edit, into.text.data(), length + 1) : 0;
    into.text.resize(static_cast<std::size_t>(std::max(got, 0)));
}

void clear_and_focus(HWND dialog, std::initializer_list<int> ids, int focus) {
    for (int id : ids)
        SetDlgItemTextA(dialog, id, "");
    SetFocus(GetDlgItem(dialog, focus));
}

void report_unreadable() {
    std::cerr << "Screen-saver password: the hash under HKEY_CURRENT_USER\\" << kDesktopKey << "\\"
              << kPasswordHashValue
              << " is damaged or not one this system wrote; no password can match it, so it "
                 "counts as no password until a new one is set\n";
}

struct ChangeState {
    SavedPassword saved;
    bool ask_old = false;
    bool changed = false;
};

void on_change_ok(HWND dialog, ChangeState& state) {
    const PasswordTexts& s = texts();
    const char* caption = s.change_caption;
    if (state.ask_old) {
        SecretText old;
        read_edit(dialog, kOldPasswordId, old);
        if (!password_matches(state.saved, old.text)) {
            MessageBoxA(dialog, s.wrong_old, caption, MB_OK | MB_ICONEXCLAMATION);
            clear_and_focus(dialog, {kOldPasswordId}, kOldPasswordId);
            return;
        }
    }
    SecretText fresh, confirm;
    read_edit(dialog, kNewPasswordId, fresh);
    read_edit(dialog, kConfirmPasswordId, confirm);
    if (fresh.text != confirm.text) {
        MessageBoxA(dialog, s.mismatch, caption, MB_OK | MB_ICONEXCLAMATION);
        clear_and_focus(dialog, {kNewPasswordId, kConfirmPasswordId}, kNewPasswordId);
        return;
    }
    if (!save_password(fresh.text)) {
        MessageBoxA(dialog, s.not_saved, caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    state.changed = true;
    MessageBoxA(dialog, s.changed, caption, MB_OK | MB_ICONINFORMATION);
    EndDialog(dialog, IDOK);
}

// A password is taken whole, however long: a cut one would let its cut copies in.
void lift_limits(HWND dialog) {
    for (int id : {kOldPasswordId, kNewPasswordId, kConfirmPasswordId, kPasswordId}) {
        if (HWND edit = GetDlgItem(dialog, id))
            SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    }
}

INT_PTR CALLBACK change_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        lift_limits(dialog);
        return TRUE;
    case WM_COMMAND: {
        auto& state = *reinterpret_cast<ChangeState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (LOWORD(wParam) == IDOK) {
            on_change_ok(dialog, state);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

struct VerifyState {
    SavedPassword saved;
    bool pausing = false;
};

// Wrong answers in a row, across the dialogs of one show.
int& failures_in_a_row() {
    static int failures = 0;
    return failures;
}

void on_verify_ok(HWND dialog, VerifyState& state) {
    SecretText typed;
    read_edit(dialog, kPasswordId, typed);
    SetDlgItemTextA(dialog, kPasswordId, "");
    if (password_matches(state.saved, typed.text)) {
        failures_in_a_row() = 0;
        EndDialog(dialog, IDOK);
        return;
    }
    // Refused after a pause that grows with each wrong answer, so that guessing is slow; the
    // show goes on beneath meanwhile.
    state.pausing = true;
    KillTimer(dialog, kIdleTimer);
    SetDlgItemTextA(dialog, kPromptId, texts().wrong);
    SetFocus(dialog);
    for (int id : {kPasswordId, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)})
        EnableWindow(GetDlgItem(dialog, id), FALSE);
    SetTimer(dialog, kPauseTimer, wrong_password_pause_ms(++failures_in_a_row()), nullptr);
}

INT_PTR CALLBACK verify_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        lift_limits(dialog);
        SetTimer(dialog, kIdleTimer, kIdleMs, nullptr);
        return TRUE;
    case WM_TIMER:
        KillTimer(dialog, wParam);
        if (wParam == kIdleTimer || wParam == kPauseTimer)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND: {
        auto& state = *reinterpret_cast<VerifyState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        const WORD id = LOWORD(wParam);
        if (id == kPasswordId && HIWORD(wParam) == EN_CHANGE && !state.pausing)
            SetTimer(dialog, kIdleTimer, kIdleMs, nullptr); // typing keeps the dialog up
        if (id == IDOK && !state.pausing) {
            on_verify_ok(dialog, state);
            return TRUE;
        }
        // The pause runs out before anything else: cancelling it would let the next guess in
        // at once.
        if (id == IDCANCEL && !state.pausing) {
            KillTimer(dialog, kIdleTimer);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return id == IDCANCEL; // swallowed while pausing
    }
    default:
        return FALSE;
    }
}

ModalOptions password_modal_options() {
    ModalOptions options;
    // Where nobody can type, nothing is typed: the dialog is cancelled. A scripted answer
    // cannot carry a password either.
    options.unattended_result = IDCANCEL;
    options.answer_result = [](int) -> INT_PTR { return IDCANCEL; };
    return options;
}

bool on_the_older_family() {
    return configured_windows_version().platform_id == 1;
}

} // namespace

void register_password_modules() {
    static std::once_flag once;
    std::call_once(once, [] {
        register_builtin_module("MPR.DLL",
                                {builtin_proc("PwdChangePasswordA", &PwdChangePasswordA)},
                                &on_the_older_family);
        register_builtin_module("PASSWORD.CPL",
                                {builtin_proc("VerifyScreenSavePwd", &VerifyScreenSavePwd)},
                                &on_the_older_family);
    });
}

} // namespace lv::dialog

using namespace lv::dialog;

DWORD PwdChangePasswordA(LPCSTR provider, HWND owner, DWORD, DWORD) {
    // The screen saver's password is the one this provider keeps.
    if (!provider || std::strcmp(provider, "SCRSAVE") != 0)
        return static_cast<DWORD>(ERROR_NOT_SUPPORTED);
    ChangeState state;
    state.saved = read_saved_password();
    if (state.saved.kind == SavedPasswordKind::unreadable)
        report_unreadable(); // nothing could prove the old one: a new one is set without it
    state.ask_old = state.saved.kind == SavedPasswordKind::hash;
    const INT_PTR result = dialog_box(nullptr, change_template(state.ask_old), owner, change_proc,
                                      reinterpret_cast<LPARAM>(&state), password_modal_options());
    return result == IDOK && state.changed ? 0u : static_cast<DWORD>(ERROR_CANCELLED);
}

BOOL VerifyScreenSavePwd(HWND owner) {
    VerifyState state;
    state.saved = read_saved_password();
    if (state.saved.kind == SavedPasswordKind::unreadable) {
        report_unreadable();
        return TRUE;
    }
    if (state.saved.kind == SavedPasswordKind::none || !password_protection_on())
        return TRUE;
    const INT_PTR result = dialog_box(nullptr, verify_template(), owner, verify_proc,
                                      reinterpret_cast<LPARAM>(&state), password_modal_options());
    return result == IDOK ? TRUE : FALSE;
}
