// libFuzzer driver of FuzzTargets::Notifications.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::Notifications(data, size);
    return 0;
}
