#include "web/web_fetch.h"

#include "net/curl_global.h"
#include "system/paths.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

namespace lv::web {

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kMaxRedirects = 5;
constexpr long kFirstHttpError = 400;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > transfer->limit - transfer->body.size())
        return 0; // ends the transfer: more than the page may hold
    transfer->body.append(data, bytes);
    return bytes;
}

int keep_going(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancelled && transfer->cancelled->load() ? 1 : 0;
}

bool starts_with_ignoring_case(const std::string& text, const char* head) {
    const std::string lower = to_lower_ascii(text.substr(0, std::char_traits<char>::length(head)));
    return lower == head;
}

std::string percent_decoded(const std::string& text) {
    int length = 0;
    char* decoded =
        curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length);
    if (!decoded)
        return {};
    std::string out(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    return out;
}

Fetched read_local(const std::string& host, FetchBudget& budget) {
    Fetched result;
    const std::size_t limit =
        std::min(budget.resourceBytes, budget.pageBytes - std::min(budget.pageBytes, budget.spent));
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > limit) {
        ::close(fd);
        return result;
    }
    result.body.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < result.body.size()) {
        ssize_t n = ::read(fd, result.body.data() + got, result.body.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.body.resize(got);
    budget.spent += got;
    result.ok = true;
    return result;
}

} // namespace

std::string local_file_of(const std::string& address) {
    if (starts_with_ignoring_case(address, "file:")) {
        std::string rest = percent_decoded(address.substr(5));
        if (rest.rfind("///", 0) == 0)
            rest = rest.substr(2); // file:///path: the path keeps one slash
        else if (rest.rfind("//localhost/", 0) == 0)
            rest = rest.substr(11);
        else if (rest.rfind("//", 0) == 0)
            return {}; // a file on another machine
        // file:///C:/x or file:C:\x: a Windows path.
        if (rest.size() >= 3 && rest[0] == '/' && rest[2] == ':')
            rest = rest.substr(1);
        if (rest.size() >= 2 && rest[1] == ':')
            return to_host_path(rest);
        if (rest.empty() || rest[0] != '/')
            return {};
        // "a/../b" as an address means "b", whether or not "a" is there.
        return std::filesystem::path(rest).lexically_normal().string();
    }
    if (address.size() >= 3 && address[1] == ':' && (address[2] == '\\' || address[2] == '/'))
        return to_host_path(address);
    return {};
}

Fetched fetch_resource(const std::string& address, FetchBudget& budget) {
    Fetched result;
    if (budget.cancelled && budget.cancelled->load())
        return result;
    const auto now = std::chrono::steady_clock::now();
    if (now >= budget.deadline || budget.spent >= budget.pageBytes)
        return result;
    if (starts_with_ignoring_case(address, "file:") ||
        (address.size() >= 2 && address[1] == ':' && !starts_with_ignoring_case(address, "http"))) {
        const std::string host = local_file_of(address);
        return host.empty() ? result : read_local(host, budget);
    }
    if (!starts_with_ignoring_case(address, "http://") &&
        !starts_with_ignoring_case(address, "https://"))
        return result;
    if (!lv::net::curl_ready())
        return result;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        return result;
    Transfer transfer;
    transfer.limit = std::min(budget.resourceBytes, budget.pageBytes - budget.spent);
    transfer.cancelled = budget.cancelled;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(budget.deadline - now);
    const long timeout = static_cast<long>(std::max<std::int64_t>(
        1, std::min<std::int64_t>(left.count(), budget.resourceTime.count())));
    CURL* e = easy.get();
    const bool configured =
        curl_easy_setopt(e, CURLOPT_URL, address.c_str()) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(kConnectTimeoutMs, timeout)) ==
            CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit)) ==
            CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, take_body) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, keep_going) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;
    if (!configured)
        return result;
    const CURLcode code = curl_easy_perform(e);
    budget.spent += transfer.body.size();
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK || status >= kFirstHttpError)
        return result;
    result.body = std::move(transfer.body);
    result.ok = true;
    return result;
}

} // namespace lv::web
