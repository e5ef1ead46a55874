/*
 * Moves the document texts between project and controller, either the whole set with a progress
 * display or just the chosen numbers. Every transfer first gets the link, then passes the password
 * gate, then exchanges text by text or block by block and stops at the first failure. Texts to
 * write must already be code page bytes, while texts read stay raw until the loop is over, so that
 * they can be decoded together. What was transferred before a failure or a cancel is kept, not
 * undone.
 */
#include "link/DocumentTextTransfer.h"

#include "document/ProjectDocument.h"
#include "link/ControllerReadTexts.h"
#include "link/ControllerTextBytes.h"
#include "link/DocumentTextFormat.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"

#include <algorithm>

namespace qv {

namespace {

// Ten texts are 100 registers, which fits the 127-word limit of one frame, and 130 texts divide
// evenly into 13 blocks. Another block size must keep both true, or the last texts would not be
// written.
constexpr int32_t kTextsPerBlock = 10;
constexpr int32_t kBlocks = kDocumentCount / kTextsPerBlock;

bool Cancelled(const ChosenDocuments& chosen) {
    return chosen.cancel != nullptr && chosen.cancel->load();
}

bool ReadOneText(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                 std::string& text) {
    uint8_t bytes[kDocumentBytes];
    if (!ReadRegisters(document, link, station, address, kDocumentRegisters, bytes, kDocumentSetFailedText))
        return false;
    text = DocumentTextOfField(bytes);
    return true;
}

} // namespace

// Prepares the list for WriteDocumentTexts. It has to run on the UI thread before the transfer, as
// it may show the warning box and the transfer only cuts and pads the bytes it is given.
std::vector<std::string> DocumentTextsAsWritten(ProjectDocument& document,
                                                const std::vector<std::string>& texts) {
    QV_ASSERT_UI_THREAD();
    const CodePage cp = document.textCodePage;
    const std::string rewritten = ControllerTextsRewrittenMessage(texts, cp);
    if (!rewritten.empty()) Ui().MessageBox(rewritten, {}, MsgBox::Ok | MsgBox::IconWarning);
    std::vector<std::string> written;
    for (const std::string& text : texts)
        written.push_back(ControllerBytesOf(text, cp));
    return written;
}

int32_t WriteDocumentTexts(ProjectDocument& document, const std::vector<std::string>& texts,
                           OnlineState& online, TransferPrompt& prompt, TransferProgress& progress) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    // Set after the connection check, so it does not replace the text of a missing link; a later
    // step that fails with its own text replaces this one.
    SetTransferError(document, kDocumentWriteErrorText);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kWriteCancelledText, nullptr, DocumentWriteLevelAsks))
        return 0;
    progress.Start(kBlocks, kDocumentWriteCaption);
    // A cancel is noticed only between blocks. Blocks already sent stay in the controller, so a
    // stopped write leaves new texts in front and old ones behind.
    for (int32_t k = 0; k < kBlocks; ++k) {
        if (TransferCancelled(document, progress, kDocumentSetFailedText)) return 0;
        uint8_t area[kTextsPerBlock * kDocumentBytes];
        for (int32_t m = 0; m < kTextsPerBlock; ++m) {
            const size_t number = size_t(kTextsPerBlock * k + m);
            // A number past the end of 'texts' is written as 20 blanks. A short list therefore
            // clears the remaining documents in the controller instead of leaving them alone.
            const DocumentField field = DocumentTextField(
                number < texts.size() ? texts[number] : std::string(), document.textCodePage);
            std::copy(field.begin(), field.end(), area + m * kDocumentBytes);
        }
        // Each block starts 100 registers after the one before: block 1 begins at 19308, the
        // address of document 11, and block 12 at 20408, that of document 121.
        const uint16_t address = uint16_t(kDocumentBaseAddress + kTextsPerBlock * kDocumentRegisters * k);
        if (!WriteRegisters(document, *link, online.station, address, area,
                            kTextsPerBlock * kDocumentRegisters, kDocumentSetFailedText))
            return 0;
        progress.SetPosition(k + 1);
    }
    return 1;
}

namespace {

// Appends raw bytes to 'read' in document order, so after a failure at index i it holds exactly
// the documents 1 to i. The caller relies on this, because position is the only link between a
// text and its number.
int32_t ReadDocumentTextBytes(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                              TransferProgress& progress, GatePassword* asked,
                              std::vector<std::string>& read) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kDocumentReadErrorText);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kReadCancelledText, asked, DocumentReadLevelAsks))
        return 0;
    progress.Start(kDocumentCount, kDocumentReadCaption);
    for (int32_t i = 0; i < kDocumentCount; ++i) {
        if (TransferCancelled(document, progress, kDocumentSetFailedText)) return 0;
        std::string text;
        if (!ReadOneText(document, *link, online.station,
                         uint16_t(kDocumentBaseAddress + kDocumentRegisters * i), text))
            return 0;
        read.push_back(std::move(text));
        progress.SetPosition(i + 1);
    }
    return 1;
}

} // namespace

// With 'together' the bytes are only handed over, and the caller has to decode them along with the
// other texts it read. Without it they are decoded into the document here. If no text arrived at
// all, both the document's texts and 'together' stay as they were.
int32_t ReadDocumentTexts(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          TransferProgress& progress, GatePassword* asked, ControllerReadTexts* together) {
    std::vector<std::string> read;
    const int32_t result = ReadDocumentTextBytes(document, online, prompt, progress, asked, read);
    // The texts read before a failure replace the project's too.
    if (read.empty()) return result;
    ControllerReadTexts alone;
    ControllerReadTexts& texts = together ? *together : alone;
    // Replaces the list instead of appending, and after a partial read it is shorter than 130.
    texts.documents = std::move(read);
    if (!together) DecodeControllerTexts(document, alone);
    return result;
}

static ChosenDocumentsResult WriteChosen(ProjectDocument& document, OnlineState& online,
                                         TransferPrompt& prompt, const ChosenDocuments& chosen) {
    ChosenDocumentsResult result;
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return result;
    // The password goes straight into the result, so the caller gets it even when a later text
    // fails.
    if (!PassDataTransferGate(document, online, prompt, kWriteCancelledText, &result.password,
                              DocumentWriteLevelAsks))
        return result;
    const std::vector<std::string>& texts = chosen.texts;
    // The numbers must lie in 1-130, as ParseDocumentNumbers delivers them; they are not checked
    // again. They are sent in the given order, and a number listed twice is written twice.
    for (const int32_t n : chosen.numbers) {
        if (Cancelled(chosen)) {
            SetTransferError(document, kWriteCancelledText);
            return result;
        }
        // Numbers start at 1 and the list at 0: document 5 is texts[4] and goes to register 19248.
        // A number without a text is written as blanks.
        const size_t index = size_t(n - 1);
        const DocumentField field = DocumentTextField(
            index < texts.size() ? std::string_view(texts[index]) : "", document.textCodePage);
        if (!WriteRegisters(document, *link, online.station, DocumentAddress(n), field.data(),
                            kDocumentRegisters, kDocumentSetFailedText))
            return result;
    }
    // Reached only when every chosen text went through; each earlier return leaves ok as the
    // result was created.
    result.ok = 1;
    return result;
}

static ChosenDocumentsResult ReadChosen(ProjectDocument& document, OnlineState& online,
                                        TransferPrompt& prompt, const ChosenDocuments& chosen) {
    ChosenDocumentsResult result;
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return result;
    if (!PassDataTransferGate(document, online, prompt, kReadCancelledText, &result.password,
                              DocumentReadLevelAsks))
        return result;
    for (const int32_t n : chosen.numbers) {
        if (Cancelled(chosen)) {
            SetTransferError(document, kReadCancelledText);
            return result;
        }
        std::string text;
        if (!ReadOneText(document, *link, online.station, DocumentAddress(n), text)) return result;
        // The number is kept beside its text because the chosen numbers may have gaps, so position
        // alone would not tell which document it is.
        result.read.emplace_back(n, std::move(text));
    }
    result.ok = 1;
    return result;
}

// The texts read, decoded together (those read before a failure too).
static void DecodeChosenDocuments(ChosenDocumentsResult& result, CodePage project) {
    // The bytes are copied out because the decoder takes a plain list. They are decoded as one
    // set, since a single short text may not show which code page it is in. The order stays that
    // of result.read, which lets the loop below put each text back by index.
    std::vector<std::string> texts;
    for (const auto& [number, text] : result.read)
        texts.push_back(text);
    DecodeControllerTexts(texts, project);
    for (size_t i = 0; i < texts.size(); ++i)
        result.read[i].second = std::move(texts[i]);
}

ChosenDocumentsResult WriteChosenDocuments(ProjectDocument& document, OnlineState& online,
                                           TransferPrompt& prompt, const ChosenDocuments& chosen) {
    ChosenDocumentsResult result = WriteChosen(document, online, prompt, chosen);
    // Copied right after the transfer, before another step can replace the document's error text.
    if (!result.ok) result.error = TransferErrorText(document);
    return result;
}

ChosenDocumentsResult ReadChosenDocuments(ProjectDocument& document, OnlineState& online,
                                          TransferPrompt& prompt, const ChosenDocuments& chosen) {
    ChosenDocumentsResult result = ReadChosen(document, online, prompt, chosen);
    // Runs whether or not the read succeeded, so the caller never gets raw bytes in result.read;
    // with nothing read the list is simply empty.
    DecodeChosenDocuments(result, document.textCodePage);
    if (!result.ok) result.error = TransferErrorText(document);
    return result;
}

} // namespace qv
