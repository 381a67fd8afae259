// libFuzzer driver of FuzzTargets::OVConfig.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::OVConfig(data, size);
    return 0;
}
