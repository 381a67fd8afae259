/*
 * Tells callers whether a network is there, from a cached look at the platform's own state: the
 * browser's online flag on the web, the interface list elsewhere. IsReachable refreshes lastLook
 * and lastAnswer together once the look has aged past the recheck interval. The offline switch is
 * tested ahead of the cache on each call, so turning it on takes effect at once and leaves the
 * last look untouched.
 */
#include "platform/sdk/Connectivity.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <chrono>
#include <optional>

#include "platform/Engine.h"

namespace {

std::optional<std::chrono::steady_clock::time_point> lastLook;
bool lastAnswer = false;

#ifdef __EMSCRIPTEN__
// The browser knows whether it is on a network; the page has no interfaces to look at.
bool AnyInterfaceUp() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}
#else
bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        // Some interfaces are listed without an address, and reading the family of a null one
        // would crash.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}
#endif

}  // namespace

bool Connectivity::IsReachable() {
    if (Engine::HasCurrent() && Engine::Current().device().offline) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!lastLook || now - *lastLook >= std::chrono::duration<double>(kRecheckSeconds)) {
        lastAnswer = AnyInterfaceUp();
        lastLook = now;
    }
    return lastAnswer;
}
