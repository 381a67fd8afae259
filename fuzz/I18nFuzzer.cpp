// libFuzzer driver of FuzzTargets::I18n.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::I18n(data, size);
    return 0;
}
