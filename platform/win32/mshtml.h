// The HTML document object model, as far as the HTML view's callers reach into it: the
// document, its body element and the body's scroll setting.
#pragma once

#include "win32/com.h"

inline constexpr IID IID_IHTMLDocument2 = {
    0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
inline constexpr IID IID_IHTMLElement = {
    0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLBodyElement = {
    0x3050F1D8, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};

struct IHTMLElement : IDispatch {
    virtual HRESULT get_tagName(BSTR* name) = 0;

protected:
    ~IHTMLElement() = default;
};

struct IHTMLDocument2 : IDispatch {
    virtual HRESULT get_body(IHTMLElement** body) = 0;
    virtual HRESULT get_title(BSTR* title) = 0;

protected:
    ~IHTMLDocument2() = default;
};

struct IHTMLBodyElement : IDispatch {
    // "yes", "no" or "auto": whether the page shows a scroll bar and scrolls.
    virtual HRESULT put_scroll(BSTR value) = 0;
    virtual HRESULT get_scroll(BSTR* value) = 0;

protected:
    ~IHTMLBodyElement() = default;
};
