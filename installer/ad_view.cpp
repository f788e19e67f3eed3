#include "installer/ad_view.h"

IMPLEMENT_DYNCREATE(CADView, CHtmlView)

void CADView::OnDocumentComplete(LPCTSTR url) {
    LPDISPATCH dispatch = GetHtmlDocument();
    if (!dispatch)
        return;
    IHTMLDocument2* document = nullptr;
    HRESULT result =
        dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
    dispatch->Release();
    if (FAILED(result) || !document)
        return;
    IHTMLElement* element = nullptr;
    result = document->get_body(&element);
    document->Release();
    if (FAILED(result) || !element)
        return;
    IHTMLBodyElement* body = nullptr;
    result = element->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&body));
    element->Release();
    if (FAILED(result) || !body)
        return;
    BSTR no = SysAllocString(L"no");
    result = body->put_scroll(no);
    SysFreeString(no);
    body->Release();
    if (FAILED(result))
        return;
    CHtmlView::OnDocumentComplete(url);
}
