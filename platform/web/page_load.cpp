#include "web/page_load.h"

#include "net/curl_global.h"

#include <array>
#include <thread>

namespace lv::web {

namespace {

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':';
}

// Elements that never hold others, or that a parser closes when their like (or their
// container's end) comes.
bool adds_no_depth(const std::string& name) {
    static constexpr std::array kNames = {
        "area",  "base",  "br",       "col",      "embed", "hr",   "img",  "input",
        "link",  "meta",  "param",    "source",   "track", "wbr",  "p",    "li",
        "dt",    "dd",    "option",   "optgroup", "tr",    "td",   "th",   "thead",
        "tbody", "tfoot", "colgroup", "rp",       "rt",    "html", "head", "body"};
    for (const char* n : kNames) {
        if (name == n)
            return true;
    }
    return false;
}

// Elements whose content is text up to their end tag.
bool holds_raw_text(const std::string& name) {
    return name == "script" || name == "style" || name == "textarea" || name == "title" ||
           name == "xmp" || name == "iframe" || name == "noembed" || name == "noframes" ||
           name == "plaintext";
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

} // namespace

bool nests_deeper_than(std::string_view html, int limit) {
    int depth = 0;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string_view::npos)
                return false;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t nameStart = at + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && is_name_char(html[nameEnd]))
            ++nameEnd;
        if (nameEnd == nameStart) {
            ++at;
            continue;
        }
        const std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        const std::size_t tagEnd = html.find('>', nameEnd);
        if (tagEnd == std::string_view::npos)
            return false;
        at = tagEnd + 1;
        if (closing) {
            if (!adds_no_depth(name))
                depth = std::max(0, depth - 1);
            continue;
        }
        if (holds_raw_text(name)) {
            const std::size_t end = lower(html.substr(at)).find("</" + name);
            if (end == std::string::npos)
                return false;
            at += end;
            continue;
        }
        if (html[tagEnd - 1] == '/' || adds_no_depth(name))
            continue;
        if (++depth > limit)
            return true;
    }
    return false;
}

std::shared_ptr<PageLoad> PageLoad::start(std::string address, int width, int height,
                                          std::function<void()> done) {
    std::shared_ptr<PageLoad> load(new PageLoad);
    load->m_address = std::move(address);
    load->m_done = std::move(done);
    // libcurl is set up here, on the view's thread: the set-up leaves the TLS library's error
    // state with the thread that runs it, and the loading thread may still be ending when the
    // program exits, too late to free it.
    lv::net::curl_ready();
    // The thread holds the load: the view may drop it at any time.
    std::thread([load, width, height] { load->run(width, height); }).detach();
    return load;
}

std::unique_ptr<LoadedPage> PageLoad::take() {
    std::lock_guard lock(m_mutex);
    return std::move(m_page);
}

void PageLoad::run(int width, int height) {
    auto page = std::make_unique<LoadedPage>();
    page->budget.cancelled = &m_cancelled;
    Fetched html = fetch_resource(m_address, page->budget);
    const bool usable = html.ok && !m_cancelled && !nests_deeper_than(html.body, kMaxNesting);
    if (usable) {
        page->context = std::make_unique<litehtml::context>();
        page->context->load_master_stylesheet(default_style_sheet());
        page->container = std::make_unique<PageContainer>(m_address, page->budget);
        page->container->set_client_size(width, height);
        page->document = litehtml::document::createFromUTF8(
            html.body.c_str(), page->container.get(), page->context.get());
        page->container->stop_fetching();
        if (page->document && !m_cancelled)
            page->document->render(width);
    }
    if (m_cancelled)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (usable && page->document)
            m_page = std::move(page);
    }
    m_finished = true;
    if (m_done)
        m_done();
}

} // namespace lv::web
