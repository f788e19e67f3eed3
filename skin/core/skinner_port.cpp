#include "skin/core/skinner_port.h"

#include <atomic>

namespace {

// Read by the hooks on every started thread; written at start-up.
std::atomic<SkinnerPort*> g_port{nullptr};

} // namespace

namespace glazework {

void InstallSkinners(SkinnerPort& port) {
    g_port = &port;
}

SkinnerPort* Skinners() {
    return g_port.load();
}

} // namespace glazework
