// The libFuzzer entry of one target, chosen when this file is compiled
// (QORVEN_FUZZ_FUNCTION names it).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return qv::fuzz::QORVEN_FUZZ_FUNCTION(data, size);
}
