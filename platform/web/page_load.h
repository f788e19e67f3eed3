// Loading a page off the view's thread: the page is fetched, checked, built with what it links
// and laid out on a thread of its own, which reports when it is done. The view can give up on
// a load at any time without waiting for it.
#pragma once

#include "web/page_container.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace lv::web {

// A page as the view keeps it once it is loaded.
struct LoadedPage {
    FetchBudget budget;
    std::unique_ptr<litehtml::context> context;
    std::unique_ptr<PageContainer> container;
    litehtml::document::ptr document;
};

// Deeper nesting than a page's layout may go through: such pages are refused.
inline constexpr int kMaxNesting = 200;

// True when the elements the text opens nest deeper than `limit` (counted as a parser would,
// roughly: elements that close themselves or their like do not add).
bool nests_deeper_than(std::string_view html, int limit);

class PageLoad {
public:
    // Starts loading `address` for a view of this size; `done` runs on the loading thread once
    // the load has succeeded or failed (not when it was cancelled).
    static std::shared_ptr<PageLoad> start(std::string address, int width, int height,
                                           std::function<void()> done);

    // The view gives up on the load: transfers end and the result is dropped.
    void cancel() { m_cancelled = true; }
    bool finished() const { return m_finished; }
    // The page, once finished; null when it could not be loaded. Taken once.
    std::unique_ptr<LoadedPage> take();

private:
    void run(int width, int height);

    std::string m_address;
    std::function<void()> m_done;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    std::mutex m_mutex;
    std::unique_ptr<LoadedPage> m_page;
};

} // namespace lv::web
