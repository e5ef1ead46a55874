#include "link/PlcReadFunctions.h"

namespace qv {

int32_t ReadPlcVersion(OnlineState&) {
    return -1;
}
int32_t ReadPlcFirmwareVersion(OnlineState&) {
    return 0;
}
int32_t ReadPlcScanWord(OnlineState&) {
    return 0;
}
int32_t ReadPlcDiagnostics(OnlineState&, int32_t* code) {
    *code = 0;
    return -1;
}
void PostReadFunctionLinkError(int32_t) {}

} // namespace qv
