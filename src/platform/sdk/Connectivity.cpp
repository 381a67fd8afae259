#include "platform/sdk/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>

#include "platform/Engine.h"

namespace {

std::optional<std::chrono::steady_clock::time_point> lastLook;
bool lastAnswer = false;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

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
