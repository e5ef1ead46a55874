#pragma once
// The controller's document texts carried to and from the controller: all
// 130 within the Write and Read commands, or the documents chosen in the
// document dialog. Every transfer passes the document transfers' password
// gate first, runs on a worker thread and returns 1, or 0 with the reason in
// the document's error text.
#include "link/DataTransferSteps.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct ControllerReadTexts;
class OnlineState;
class ProjectDocument;
class TransferPrompt;
class TransferProgress;

inline constexpr int32_t kDocumentSetFailedText = 61576;  // "文档设置失败!"
inline constexpr int32_t kDocumentWriteErrorText = 61592; // "写文档出错!"
inline constexpr int32_t kDocumentWriteCaption = 61593;   // "写文档"
inline constexpr int32_t kDocumentReadErrorText = 61594;  // "读文档失败!"
inline constexpr int32_t kDocumentReadCaption = 61595;    // "读文档"

// The Write command: the project's 130 texts in 13 frames of 100 registers,
// each text blank-padded in its 20 bytes.
// The texts sent are 'texts' (ControllerTextsOf's, in the project's code
// page), by number - 1.
int32_t WriteDocumentTexts(ProjectDocument& document, const std::vector<std::string>& texts,
                           OnlineState& online, TransferPrompt& prompt, TransferProgress& progress);
// The Read command: the 130 texts one by one into the project; a failure
// leaves the texts before it replaced. asked: the password the gate took.
// The texts are decoded as ReadCommentsFromPlc's are ('together' too).
int32_t ReadDocumentTexts(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          TransferProgress& progress, GatePassword* asked = nullptr,
                          ControllerReadTexts* together = nullptr);

// The document dialog's transfers of chosen documents (numbers 1-130, in
// their order), each one frame. cancel, when set between two frames, ends
// the transfer with the step's failure text (62729 write, 62730 read).
struct ChosenDocuments {
    std::vector<int32_t> numbers;
    // Write: the texts by number - 1, as DocumentTextsAsWritten gave them.
    std::vector<std::string> texts;
    std::shared_ptr<const std::atomic<bool>> cancel;
};
struct ChosenDocumentsResult {
    int32_t ok = 0;
    // Read: the documents read before the end, as (number, text), decoded
    // in the code page they decide together, else the project's.
    std::vector<std::pair<int32_t, std::string>> read;
    GatePassword password;
    // The failure's text (the document's error text), shown by the caller.
    std::string error;
};
// The dialog's texts as the controller keeps them: a copy encoded into the
// project's code page, on the window's thread before the transfer starts.
// Texts that code page lacks characters of are named in a message first
// (the controller gets them folded into the other script, else with '?').
std::vector<std::string> DocumentTextsAsWritten(ProjectDocument& document,
                                                const std::vector<std::string>& texts);
ChosenDocumentsResult WriteChosenDocuments(ProjectDocument& document, OnlineState& online,
                                           TransferPrompt& prompt, const ChosenDocuments& chosen);
ChosenDocumentsResult ReadChosenDocuments(ProjectDocument& document, OnlineState& online,
                                          TransferPrompt& prompt, const ChosenDocuments& chosen);

} // namespace qv
