// libFuzzer driver of FuzzTargets::EventLogs.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::EventLogs(data, size);
    return 0;
}
