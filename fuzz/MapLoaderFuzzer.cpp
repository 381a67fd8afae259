// libFuzzer driver of FuzzTargets::MapLoader.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::MapLoader(data, size);
    return 0;
}
