#pragma once
// One request and reply of a transfer, with the document's error text kept
// as the transfers report failures: a link failure leaves the link result's
// message, a reply whose function byte is not the request's leaves the text
// the caller names (or the text already there).
#include "link/OnlineState.h"

#include <cstdint>
#include <string>

namespace qv {

class ProjectDocument;
class TransferProgress;

// The document's error text: the failure of the last transfer, which the
// calling command shows.
void SetTransferError(ProjectDocument& document, int32_t messageId);
void SetTransferErrorText(ProjectDocument& document, const std::string& text);
const std::string& TransferErrorText(const ProjectDocument& document);
// The link of a connected controller; null, with 61486 "未连接!" as the
// error text, when there is none.
std::shared_ptr<CPlcLink> ConnectedLinkOrError(ProjectDocument& document, OnlineState& online);

// Sends the request and waits for replyLength bytes. True when the link
// delivered a reply whose byte 1 is function. Otherwise false: a link
// failure puts 61488, 61459 or 61489 into the error text; a refused reply
// puts refusedText there, or leaves the text as it is when refusedText is 0.
bool TransferExchange(ProjectDocument& document, CPlcLink& link, const uint8_t* request,
                      uint32_t requestLength, uint8_t* reply, uint32_t replyLength, uint8_t function,
                      int32_t refusedText = 0);

// Looked at between two frames of a transfer: true when the user asked to
// cancel it. The error text becomes failureText, the text the step shows
// when its frame fails (0: the text already there), and the caller stops
// before its next frame.
bool TransferCancelled(ProjectDocument& document, const TransferProgress& progress, int32_t failureText);

} // namespace qv
