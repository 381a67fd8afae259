// libFuzzer driver of FuzzTargets::StoreValues.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::StoreValues(data, size);
    return 0;
}
