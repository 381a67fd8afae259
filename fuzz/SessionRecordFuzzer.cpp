// libFuzzer driver of FuzzTargets::SessionRecord.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::SessionRecord(data, size);
    return 0;
}
