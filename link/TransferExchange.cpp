/*
 * Performs single exchanges of a transfer and records in document.compileErrorText why one failed.
 * Nothing here shows a message; callers fetch the text through TransferErrorText. Success does not
 * clear it, so the text of an earlier failure can still be there, and the return value alone tells
 * how the step ended.
 */
#include "link/TransferExchange.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferProgress.h"

namespace qv {

// The document keeps one error text for its compile and its transfers.
void SetTransferError(ProjectDocument& document, int32_t messageId) {
    document.compileErrorText = ResourceString(messageId);
}

void SetTransferErrorText(ProjectDocument& document, const std::string& text) {
    document.compileErrorText = text;
}

std::shared_ptr<CPlcLink> ConnectedLinkOrError(ProjectDocument& document, OnlineState& online) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) SetTransferError(document, kMsgNotConnected);
    return link;
}

const std::string& TransferErrorText(const ProjectDocument& document) {
    return document.compileErrorText;
}

bool TransferExchange(ProjectDocument& document, CPlcLink& link, const uint8_t* request,
                      uint32_t requestLength, uint8_t* reply, uint32_t replyLength, uint8_t function,
                      int32_t refusedText) {
    const ErrType err = link.CommandSend(request, requestLength, reply, replyLength);
    if (err != eErrNone) {
        SetTransferError(document, TransferMessageOfLinkResult(err));
        return false;
    }
    // The reply is looked at only after eErrNone, since a failed exchange may not have filled the
    // buffer.
    if (!ReplyFunctionIs(reply, function)) {
        if (refusedText != 0) SetTransferError(document, refusedText);
        return false;
    }
    return true;
}

bool TransferCancelled(ProjectDocument& document, const TransferProgress& progress, int32_t failureText) {
    // Without a cancel request the error text stays untouched, so the check can be repeated
    // between frames.
    if (!progress.CancelRequested()) return false;
    if (failureText != 0) SetTransferError(document, failureText);
    return true;
}

} // namespace qv
