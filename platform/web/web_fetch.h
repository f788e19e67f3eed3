// Fetching a page and what it links, into memory: http and https through libcurl, file
// addresses (and Windows paths) from the file system. Each resource is bounded in size and
// time, and all of a page's resources share one budget of bytes and one deadline.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace lv::web {

struct FetchBudget {
    std::size_t resourceBytes = 2 * 1024 * 1024;
    std::size_t pageBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds resourceTime{5000};
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(12);
    std::size_t spent = 0; // bytes fetched for the page so far
    // Set by the view when it goes away: a transfer in progress ends at once.
    const std::atomic<bool>* cancelled = nullptr;
};

struct Fetched {
    bool ok = false;
    std::string body;
};

Fetched fetch_resource(const std::string& address, FetchBudget& budget);

// The host file an address names, or empty when it names none: "file:" addresses and
// Windows paths.
std::string local_file_of(const std::string& address);

} // namespace lv::web
