// libcurl's process-wide set-up, done once for every part of the layer that transfers.
#pragma once

namespace lv::net {

// True once libcurl is set up. The set-up also starts the TLS library, whose per-thread state
// stays with the thread that ran it until that thread ends: run it on a long-lived thread (the
// caller's) before handing a transfer to a thread of its own, which may still be ending when
// the process exits.
bool curl_ready();

} // namespace lv::net
