#include "link/LinkResultMessages.h"

namespace qv {

int32_t TransferMessageOfLinkResult(int32_t err) {
    switch (err) {
    case 0:
        return 0;
    case 1:
        return kMsgTransferCrc;
    case 2:
        return kMsgTimeout;
    default:
        return kMsgTransferComm;
    }
}

int32_t ReadFunctionMessageOfLinkResult(int32_t err) {
    switch (err) {
    case 1:
        return kMsgReadCrc;
    case 2:
        return kMsgTimeout;
    case 3:
        return kMsgReadComm;
    default:
        return 0;
    }
}

int32_t ModbusMessageOfLinkResult(int32_t err) {
    if (err == 0) return 0;
    if (err == 1) return kMsgReadCrc;
    if (err == 2) return kMsgTimeout;
    return kMsgReadComm;
}

} // namespace qv
