#include "document/ReplaceSeries.h"

#include "core/statement/OperandText.h"
#include "core/statement/StatementText.h"

#include <cctype>

namespace qv {

namespace {

std::string CountedUp(const std::string& device) {
    std::string text = NormalizeOperandText(NextDeviceText(device), 0);
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

int32_t SendReplaceSeries(const ReplaceRequest& typed, int32_t scope,
                          const std::function<void(const ReplaceRequest&)>& send) {
    send(typed);
    int32_t sent = 1;
    ReplaceRequest next = typed;
    // A negative scope would, read as unsigned, run until the texts leave
    // the device ranges; it counts as one pair like 0 does.
    for (int32_t pair = 2; pair <= scope; ++pair) {
        next.oldDevice = CountedUp(next.oldDevice);
        next.newDevice = CountedUp(next.newDevice);
        if (!CheckDeviceText(next.oldDevice) || !CheckDeviceText(next.newDevice)) break;
        send(next);
        ++sent;
    }
    return sent;
}

} // namespace qv
