/*
 * Changes the station number of the connected controller, or hands over to the four-value dialog
 * when family and firmware call for it. A direct write runs in order: status request, stop if the
 * controller is running, then the station frame. All three go to the old number, and
 * online.station takes the new one only after the confirming reply.
 */
#include "link/StationNumberCommand.h"
#include "link/FunctionCodes.h"

#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/PlcReadFunctions.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"
#include "link/SystemCommandFrames.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

// A link failure of the status and stop exchanges is reported as a
// communication error whatever its kind; 61486 stays as it is.
int32_t AsCommError(int32_t message) {
    return message == 0 || message == kMsgNotConnected ? message : kMsgTransferComm;
}

} // namespace

bool UsesPortIdentifications(int32_t family, int32_t firmware) {
    // The limits are exclusive: family 5 with firmware 1301 still gets the one-value dialog, with
    // 1302 the four-value one.
    return (family == 5 && firmware > 1301) || (family == 4 && firmware > 1400) ||
           (family == 3 && firmware > 1500);
}

void StationNumberCommand(OnlineState& online, ControllerCommandHost& host) {
    if (!online.Link()) {
        host.ShowMessage(kMsgNotConnected);
        return;
    }
    const int32_t family = online.ModelFamily();
    if (UsesPortIdentifications(family, ReadPlcFirmwareVersion(online))) {
        host.EditPortIdentifications();
        return;
    }
    // The dialog edits a copy, since online.station stays the address of the frames until the
    // controller has taken the new number.
    uint8_t station = online.station;
    if (!host.EditStationNumber(station)) return;
    // Families 2-5 keep the value in the dialog for the next program write.
    if (family != 0 && family != 1) return;
    WriteStationNumber(online, host, station);
}

void WriteStationNumber(OnlineState& online, ControllerCommandHost& host, uint8_t newStation) {
    if (!online.IsConnected()) {
        host.ShowMessage(kMsgNotConnected);
        return;
    }
    uint8_t status[kCommandReplySize] = {};
    if (const int32_t message = AsCommError(SendStatusRequest(online, status)); message != 0) {
        host.ShowMessage(message);
        return;
    }
    if (status[1] != kSystemCommand || status[2] != 0xFF || status[3] != 0x02) {
        host.ShowMessage(kMsgStateReadFailed);
        return;
    }
    // Any state byte other than 'R' skips the question and goes straight to the write.
    if (status[4] == 'R') {
        if (host.Ask(kMsgStopBeforeWrite, kMsgWarningCaption, MsgBox::OkCancel | MsgBox::IconInformation) !=
            MsgBox::IdOk)
            return;
        uint8_t stop[kShortFrameLength];
        BuildSystemCommand(online.station, 'S', 'T', stop);
        uint8_t reply[kCommandReplySize] = {};
        if (const int32_t message = AsCommError(RoadExchange(online, stop, sizeof stop, reply, sizeof reply));
            message != 0) {
            host.ShowMessage(message);
            return;
        }
        if (!IsStopReply(reply)) {
            host.ShowMessage(kMsgCannotStop);
            return;
        }
    }
    uint8_t request[kShortFrameLength];
    // For station 1 and new number 5 the frame begins 01 6C FF 01 00 05, and the CRC follows.
    BuildStationIdCommand(online.station, 0x00, newStation, request);
    uint8_t reply[kCommandReplySize] = {};
    // Unlike the status and stop exchanges, this one shows the message of RoadExchange unchanged.
    if (const int32_t message = RoadExchange(online, request, sizeof request, reply, sizeof reply);
        message != 0) {
        host.ShowMessage(message);
        return;
    }
    // Without the confirming reply the old number stays in use, and a controller stopped above
    // remains stopped.
    if (reply[1] == kSystemCommand && reply[2] == 0xFF && reply[3] == 0x01)
        online.station = newStation;
    else
        host.ShowMessage(kMsgStationWriteFailed);
}

} // namespace qv
