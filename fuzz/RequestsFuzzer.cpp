// libFuzzer driver of FuzzTargets::Requests.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::Requests(data, size);
    return 0;
}
