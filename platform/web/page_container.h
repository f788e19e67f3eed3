// What litehtml asks of its host, answered by the layer: fonts and text widths from the layer's
// FreeType faces, style sheets and pictures through the page's fetch budget, and drawing into
// a device context. A page is built and laid out on the loading thread; from then on it is
// drawn and clicked on the view's thread only.
#pragma once

#include "web/page_image.h"
#include "web/web_fetch.h"
#include "win32/gdi.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lv::gdi {
class FontFace;
}

namespace lv::web {

class PageContainer : public litehtml::document_container {
public:
    PageContainer(std::string address, FetchBudget& budget);
    virtual ~PageContainer();
    PageContainer(const PageContainer&) = delete;
    PageContainer& operator=(const PageContainer&) = delete;

    // The size the page is laid out for (the view's client area).
    void set_client_size(int width, int height);
    // Where a click on a link goes (resolved against the page's address).
    void set_link_handler(std::function<void(const std::string&)> handler);
    // The budget is the loading thread's; once the page is built nothing more is fetched.
    void stop_fetching() { m_budget = nullptr; }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // The address `reference` names, seen from `base` (the page's base when empty).
    std::string resolve(const std::string& reference, const std::string& base = {}) const;

private:
    struct Font;
    struct Picture;
    bool may_fetch(const std::string& address) const;
    const Picture* picture_for(const std::string& src, const std::string& base) const;
    void draw_picture(HDC dc, const Picture& picture, int x, int y, int width, int height);
    // Clips `dc` to the innermost clip litehtml asked for; RestoreDC undoes it.
    int begin_draw(HDC dc) const;

    std::string m_address;
    std::string m_base;
    FetchBudget* m_budget;
    int m_width = 0;
    int m_height = 0;
    std::function<void(const std::string&)> m_linkHandler;
    std::vector<litehtml::position> m_clips;
    std::map<std::string, std::unique_ptr<Picture>> m_pictures;
    std::set<std::string> m_imported;
    int m_pictureRequests = 0;
};

// The style every page starts from: the usual look of HTML's elements.
const char* default_style_sheet();

} // namespace lv::web
