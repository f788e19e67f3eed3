#include "window/termination_signals.h"

#include "system/thread_id.h"
#include "window/message_queue.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace lv::window {

namespace {

// Time a program has to come back to its message loop and end on its own.
constexpr auto kGrace = std::chrono::seconds(5);
constexpr int kSignals[] = {SIGTERM, SIGINT};

int g_wake[2] = {-1, -1};
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler only touches lock-free state");

void on_signal(int signal_number) {
    const int saved_errno = errno;
    int none = 0;
    g_received.compare_exchange_strong(none, signal_number);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
    errno = saved_errno;
}

void end_by(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    kill(getpid(), signal_number);
}

// Asleep in read() until a handler writes; then the quit, and the default action after the grace.
void watch(DWORD loop_thread) {
    char byte = 0;
    while (read(g_wake[0], &byte, 1) < 0 && errno == EINTR) {
    }
    if (QueuePtr queue = queue_of(loop_thread)) {
        {
            std::lock_guard lock(queue->mutex);
            queue->quit = true;
            queue->quit_code = 0;
        }
        queue->notify();
    }
    std::this_thread::sleep_for(kGrace);
    end_by(g_received.load());
}

} // namespace

void end_on_termination_signals() {
    if (g_wake[0] >= 0 || pipe2(g_wake, O_CLOEXEC) != 0)
        return;
    // The queue is made now, so that a signal during start-up finds it.
    current_queue();
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // A second signal finds the default action again and ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal_number : kSignals)
        sigaction(signal_number, &action, nullptr);
    std::thread(watch, lv::system::current_thread_id()).detach();
}

int exit_after_termination_signal(int exit_code) {
    if (const int signal_number = g_received.load())
        end_by(signal_number);
    return exit_code;
}

} // namespace lv::window
