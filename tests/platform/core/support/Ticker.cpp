#include "platform/core/support/Ticker.h"

// Out of line on purpose: clang 14 cannot build an inline coroutine with UBSan's function check.
Sequence Ticker(CallLog* log, std::string line) {
    for (;;) {
        co_await NextFrame();
        log->Add(line);
    }
}
