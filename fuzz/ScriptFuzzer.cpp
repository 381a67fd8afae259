// libFuzzer driver of FuzzTargets::Script.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::Script(data, size);
    return 0;
}
