/*
 * Sends a planned program change to the controller frame by frame and stops at the first one that
 * fails. SendOnlineUpdate gets the frame order from UpdateFrameOrder and passes each frame to one
 * UpdateSender, which builds the request and checks the reply. That sender lives for the whole
 * loop because the directory record read by one frame is the base of the record written by a later
 * one. Failure and cancel share one exit, which switches synchronous update off in the document.
 */
#include "link/UpdateFrameSender.h"
#include "link/FunctionCodes.h"

#include "compile/OnlineUpdateFrames.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/FrameBuilders.h"
#include "link/MaskedTransfer.h"
#include "link/OnlineState.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

constexpr uint8_t kUpdateFrameSenderDataWrite = 0x6A;
constexpr uint8_t kOnlineEdit = 0x69;
constexpr uint32_t kOnlineEditReplyLength = 10;
constexpr uint32_t kUpdateFrameSenderEchoReplyLength = 8;
// Upper end of the progress range. The position is the numeric value of the frame just sent, so
// frames left out of a plan make the bar jump ahead.
constexpr int32_t kUpdateSteps = 5;

class UpdateSender {
public:
    UpdateSender(ProjectDocument& document, OnlineState& online, CPlcLink& link, const OnlineUpdatePlan& plan)
        : m_doc(document), m_online(online), m_link(link), m_plan(plan) {}

    bool Send(UpdateFrame frame) {
        // A refused reply is reported as a failed update.
        SetTransferError(m_doc, kUpdateFailedText);
        // The text set above also covers opening and closing the transfer, which are given no
        // message of their own.
        switch (frame) {
        case UpdateFrame::ReadDirectory:
            return ReadDirectory();
        case UpdateFrame::WriteDirectory:
            return WriteDirectory();
        case UpdateFrame::OpenTransfer:
            return OpenMaskedTransfer(m_doc, m_online, false) != 0;
        case UpdateFrame::OnlineEdit:
            return OnlineEdit();
        case UpdateFrame::CloseTransfer:
            return CloseMaskedTransfer(m_doc, m_online, uint16_t(m_plan.closeTotal)) != 0;
        }
        return false;
    }

private:
    bool ReadDirectory() {
        uint8_t request[kShortFrameLength];
        // The length is passed in words, hence the half, and the address as high and low byte:
        // 0x1234 goes in as 0x12 and 0x34.
        const uint16_t length =
            BuildDataReadFrame(m_online.station, int32_t(kDirectoryRecordBytes / 2), request,
                               uint8_t(m_plan.directoryAddress >> 8), uint8_t(m_plan.directoryAddress));
        uint8_t reply[kDirectoryRecordBytes + 5] = {};
        if (!TransferExchange(m_doc, m_link, request, length, reply, sizeof reply, kDataRead,
                              kUpdateFailedText))
            return false;
        // The record starts after three leading reply bytes; the last two bytes of the buffer are
        // not part of it.
        std::copy_n(reply + 3, kDirectoryRecordBytes, m_record.begin());
        return true;
    }

    bool WriteDirectory() {
        // Builds on the controller's own record, so ReadDirectory must have succeeded on this
        // object first; otherwise the zeroed m_record would be the base.
        const DirectoryRecord record = WithStepCount(m_record, m_plan.newStepCount);
        uint8_t request[kDirectoryRecordBytes + 9] = {};
        const uint16_t length =
            BuildDataWriteFrame(m_online.station, record.data(), int32_t(kDirectoryRecordBytes / 2), request,
                                uint8_t(m_plan.directoryAddress >> 8), uint8_t(m_plan.directoryAddress));
        uint8_t reply[kUpdateFrameSenderEchoReplyLength] = {};
        return TransferExchange(m_doc, m_link, request, length, reply, sizeof reply,
                                kUpdateFrameSenderDataWrite, kUpdateFailedText);
    }

    bool OnlineEdit() {
        const std::vector<uint8_t> request =
            BuildOnlineEditRequest(m_online.station, m_plan, m_doc.transferMask);
        uint8_t reply[kOnlineEditReplyLength] = {};
        return TransferExchange(m_doc, m_link, request.data(), uint32_t(request.size()), reply, sizeof reply,
                                kOnlineEdit, kUpdateFailedText);
    }

    ProjectDocument& m_doc;
    OnlineState& m_online;
    CPlcLink& m_link;
    const OnlineUpdatePlan& m_plan;
    DirectoryRecord m_record{};
};

} // namespace

UpdateSendResult SendOnlineUpdate(ProjectDocument& document, OnlineState& online,
                                  const OnlineUpdatePlan& plan, TransferProgress& progress,
                                  const std::atomic<bool>* cancel) {
    UpdateSendResult result;
    // Leaves ok at 0 and returns a copy of result. A cancel passes an empty message, so callers
    // tell it apart by the cancelled flag.
    auto fail = [&](std::string message) {
        document.syncUpdate = 0;
        result.message = std::move(message);
        return result;
    };
    // Held until the function returns, since the sender keeps only a reference to the link.
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return fail(TransferErrorText(document));
    progress.Start(kUpdateSteps, kUpdateCaptionText);

    UpdateSender sender(document, online, *link, plan);
    const std::vector<UpdateFrame> frames = UpdateFrameOrder(plan);
    bool transferOpen = false;
    // Example: a cancel arriving during the directory write of a longer program is not looked at
    // again, so the remaining frames still go out; when the length is unchanged, it still takes
    // effect before the edit.
    for (UpdateFrame frame : frames) {
        // Cancel is honoured while the controller is unchanged: before the
        // directory write and, when the directory stays, before the edit.
        const bool untouched = frame == UpdateFrame::ReadDirectory || frame == UpdateFrame::WriteDirectory ||
                               (!plan.Longer() && frame != UpdateFrame::CloseTransfer);
        if (untouched && cancel && cancel->load()) {
            result.cancelled = true;
            // An open transfer (only for a program that kept its length,
            // whose total is unchanged) is closed before the command ends.
            if (transferOpen) CloseMaskedTransfer(document, online, uint16_t(plan.closeTotal));
            return fail({});
        }
        const bool sent = sender.Send(frame);
        int32_t sync = document.syncUpdate;
        // Runs for a failed frame too, so it has to stay ahead of the return below.
        ApplyFrameOutcome(plan, frame, sent, document.plcProgramSizes, sync);
        if (!sent) return fail(TransferErrorText(document));
        if (frame == UpdateFrame::OpenTransfer) transferOpen = true;
        progress.SetPosition(int32_t(frame));
    }
    result.ok = 1;
    result.message = ResourceString(kUpdateWrittenText);
    return result;
}

} // namespace qv
