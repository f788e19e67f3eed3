// The HTML view's layout and painting on pages made from the input: elements, styles and text
// (Latin, Japanese, Korean) chosen by its bytes, or the bytes themselves as a page. A page is
// checked, built, laid out at a width the input chooses and painted into a bitmap, as the view
// does; nothing is fetched (the page's budget is spent before it starts).
#include "web/page_load.h"
#include "win32/win32.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kTags[] = {"div",        "p",   "span",  "b",   "i",      "a",    "ul",
                                 "ol",         "li",  "table", "tr",  "td",     "th",   "h1",
                                 "h3",         "img", "br",    "pre", "center", "font", "sup",
                                 "blockquote", "dl",  "dd",    "hr",  "tbody",  "em"};
constexpr const char* kStyles[] = {"display:block",
                                   "display:inline-block",
                                   "display:none",
                                   "display:table-cell",
                                   "float:left",
                                   "float:right",
                                   "clear:both",
                                   "position:absolute;left:-5px;top:3px",
                                   "position:relative;top:-20px",
                                   "position:fixed;bottom:0",
                                   "width:50%",
                                   "width:3000px",
                                   "height:0",
                                   "height:100000px",
                                   "margin:-30px",
                                   "padding:7px 1px",
                                   "border:3px solid red",
                                   "border-left:100px dashed #0f0",
                                   "background:#123456",
                                   "background:url(x.png) repeat",
                                   "font-size:0",
                                   "font-size:400px",
                                   "font-weight:900;font-style:italic",
                                   "font-family:monospace",
                                   "line-height:0",
                                   "white-space:pre",
                                   "text-align:right",
                                   "text-transform:uppercase",
                                   "overflow:hidden",
                                   "list-style-type:square",
                                   "list-style-type:lower-roman",
                                   "vertical-align:super",
                                   "text-decoration:underline",
                                   "color:rgba(1,2,3,0)",
                                   "visibility:hidden",
                                   "width:-10px",
                                   "min-width:99999px"};
constexpr const char* kTexts[] = {"Hello ",
                                  "日本語の文章",
                                  "한국어 문장",
                                  " ",
                                  "&nbsp;",
                                  "&amp;",
                                  "long-unbroken-word-without-spaces-at-all",
                                  "\t\n",
                                  "x"};

template <typename T, std::size_t N> const char* pick(const T (&list)[N], std::uint8_t byte) {
    return list[byte % N];
}

std::string generated_page(const std::uint8_t* data, std::size_t size) {
    std::string html = "<html><head><style>";
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const int rules = next() % 4;
    for (int i = 0; i < rules; ++i)
        html += std::string(pick(kTags, next())) + "{" + pick(kStyles, next()) + "}";
    html += "</style></head><body>";
    std::vector<std::string> open;
    while (at < size) {
        const std::uint8_t op = next();
        switch (op % 4) {
        case 0:
        case 1: {
            const std::string tag = pick(kTags, next());
            html += "<" + tag + " style=\"" + pick(kStyles, next()) + ";" + pick(kStyles, next()) +
                    "\"";
            if (tag == "img")
                html += " width=\"" + std::to_string(next()) + "\" src=\"p.png\"";
            if (tag == "td")
                html += " colspan=\"" + std::to_string(next() % 5) + "\"";
            html += ">";
            open.push_back(tag);
            break;
        }
        case 2:
            html += pick(kTexts, next());
            break;
        default:
            if (!open.empty()) {
                html += "</" + open.back() + ">";
                open.pop_back();
            }
            break;
        }
    }
    return html + "</body></html>";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 20000)
        return 0;
    const int width = 1 + data[0] * 3;
    const bool raw = data[1] & 1;
    const std::string html = raw ? std::string(reinterpret_cast<const char*>(data + 2), size - 2)
                                 : generated_page(data + 2, size - 2);
    if (html.find('\0') != std::string::npos)
        return 0; // the view hands the page over as a C string
    if (lv::web::nests_deeper_than(html, lv::web::kMaxNesting))
        return 0;
    lv::web::LoadedPage page;
    page.budget.deadline = std::chrono::steady_clock::now(); // nothing is fetched
    page.context = std::make_unique<litehtml::context>();
    page.context->load_master_stylesheet(lv::web::default_style_sheet());
    page.container =
        std::make_unique<lv::web::PageContainer>("http://page.example/a/", page.budget);
    page.container->set_client_size(width, 200);
    page.document =
        litehtml::document::createFromUTF8(html.c_str(), page.container.get(), page.context.get());
    page.container->stop_fetching();
    if (!page.document)
        return 0;
    page.document->render(width);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -200;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const litehtml::position clip(0, 0, width, 200);
    for (int scroll : {0, 150})
        page.document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, -scroll, &clip);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return 0;
}
