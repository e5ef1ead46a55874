/*
 * Moves comment records between the project and the controller's comment area in frames of several
 * records. Both directions first obtain the connected link and pass the gate, then check for a
 * cancel before each frame. Writing packs the records, makes the area fit them, sends the frames
 * and stores the record count last. Reading fetches the count and the area size first, checks one
 * against the other, and collects the records in a local store. That store is handed over only
 * after the last record has been parsed, so a failure on the way leaves the project's comments
 * alone.
 */
#include "link/CommentTransfer.h"
#include "link/ControllerWordReads.h"
#include "link/FunctionCodes.h"
#include "link/StatusPaneTexts.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/CommentRecords.h"
#include "link/ControllerReadTexts.h"
#include "link/ControllerTexts.h"
#include "link/DataTransferSteps.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

constexpr uint16_t kRecordCountWord = 0xF081;
constexpr uint16_t kCommentCapacityWord = 0xF082;
constexpr uint16_t kCommentOffsetWord = 0xF083;

constexpr int32_t kMsgWriteFailed = 62729;
constexpr int32_t kMsgReadFailed = 62730;
constexpr int32_t kMsgCommentWriteRefused = 61534;
constexpr int32_t kMsgCommentReadFailed = 61539;
constexpr int32_t kMsgTextCut = 62820;
constexpr int32_t kTextWriteComments = 61548;
constexpr int32_t kTextReadComments = 61552;

// The first word of the comment area: addresses are 16-bit.
uint16_t CommentAreaFirstAddress(int32_t programCapacity, int32_t commentCapacity) {
    // The area ends where the program memory ends. With a program capacity of 8000 words and a
    // comment capacity of 500 it starts 7500 words into the program area, at 0x8000 + 7500 =
    // 0x9D4C.
    return uint16_t(kProgramArea + programCapacity - commentCapacity);
}

// Makes the area hold count records on the controller and in the document,
// saying so when it grew (message 70400), or fails with message 62765.
bool FitCommentArea(ProjectDocument& document, CPlcLink& link, OnlineState& online, int32_t family,
                    int32_t count) {
    const int32_t needed = count * kCommentRecordWords;
    // An area that is already large enough is left as it is, never shrunk. For example, 30 records
    // need 300 words.
    if (document.commentCapacity >= needed) return true;
    if (document.programCapacity < needed || !IsGeneralFamily(family)) {
        SetTransferErrorText(document, CommentAreaTooSmallText(count));
        return false;
    }
    // The size is written before the offset, and a failure of the first skips the second. The
    // offset counts from the start of the program area, in line with CommentAreaFirstAddress.
    if (!WriteDataWord(document, link, online.station, kCommentCapacityWord, needed,
                       kMsgCommentWriteRefused) ||
        !WriteDataWord(document, link, online.station, kCommentOffsetWord, document.programCapacity - needed,
                       kMsgCommentWriteRefused))
        return false;
    // Changed only after both words were accepted, so a refused write leaves the document with its
    // former capacity.
    document.commentCapacity = needed;
    // A success: the user is told what changed, not the refusal's text.
    PostNotice(CommentAreaEnlargedText(needed));
    return true;
}

int32_t WriteComments(ProjectDocument& document, const ControllerTexts& texts, OnlineState& online,
                      TransferPrompt& prompt, TransferProgress& progress) {
    // Holding the shared pointer keeps the link object alive for the whole transfer, even if the
    // online state lets go of it meanwhile.
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kMsgTransferComm);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kMsgWriteFailed)) return 0;

    int32_t version = 0;
    if (!ReadRegister(document, *link, online.station, kVersionRegister, version, kMsgTransferComm)) return 0;
    progress.SetStatusPane(kVersionPane,
                           ResourceString(kMsgPlcVersion) + Format("%d.%d", version / 10, version % 10));

    const int32_t family = online.ModelFamily();
    const CommentRecords records = BuildCommentRecords(
        texts.comments, texts.aliases, CommentFilterOfFamily(family, version), texts.codePage);
    if (!FitCommentArea(document, *link, online, family, records.count)) return 0;
    // Computed after FitCommentArea, which may have enlarged the area and so moved its start down.
    uint16_t address = CommentAreaFirstAddress(document.programCapacity, document.commentCapacity);
    if (records.textCut) PostNotice(ResourceString(kMsgTextCut));

    const int32_t perFrame = CommentRecordsPerWrite(family);
    // Progress counts frames here, rounded up: 30 records at 12 per frame give (30 + 11) / 12 = 3.
    progress.Start((records.count + perFrame - 1) / perFrame, kTextWriteComments);
    for (int32_t done = 0, frame = 0; done < records.count; ++frame) {
        if (TransferCancelled(document, progress, kMsgCommentWriteRefused)) return 0;
        // The last frame carries what is left: of 30 records at 12 per frame, the third takes 6,
        // which is 60 words.
        const int32_t n = std::min(perFrame, records.count - done);
        const int32_t words = n * kCommentRecordWords;
        if (!WriteDataWords(document, *link, online.station, address,
                            records.bytes.data() + size_t(done) * kCommentRecordBytes, words,
                            kMsgCommentWriteRefused))
            return 0;
        // Addresses count words while the record data counts bytes: a frame of 12 records advances
        // the address by 120 and the data by 240.
        address = uint16_t(address + words);
        done += n;
        progress.SetPosition(frame + 1);
    }
    if (TransferCancelled(document, progress, kMsgCommentWriteRefused)) return 0;
    // Written after the records, so a transfer that stops earlier leaves the previous count on the
    // controller. With no records the loop is skipped and a count of 0 is still written.
    if (!WriteDataWord(document, *link, online.station, kRecordCountWord, records.count,
                       kMsgCommentWriteRefused))
        return 0;
    return 1;
}

} // namespace

int32_t WriteCommentsToPlc(ProjectDocument& document, const ControllerTexts& texts, OnlineState& online,
                           TransferPrompt& prompt, TransferProgress& progress) {
    // The wrapper gives the many early returns one place where inStep is cleared; a success leaves
    // the flag as it was.
    const int32_t result = WriteComments(document, texts, online, prompt, progress);
    // Whatever part of the area was written, the project no longer matches.
    if (!result) online.inStep = false;
    return result;
}

int32_t ReadCommentsFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                            TransferProgress& progress, ControllerReadTexts* together) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kMsgCommentReadFailed);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kMsgReadFailed)) return 0;

    const int32_t family = online.ModelFamily();
    uint8_t word[2];
    if (!ReadDataWords(document, *link, online.station, kRecordCountWord, 1, word, kMsgCommentReadFailed))
        return 0;
    // Words arrive high byte first: 0x01, 0x2C is a count of 300.
    int32_t count = word[0] << 8 | word[1];
    // An area never written reads as all ones on the small controllers.
    if (count == 0xFFFF && !IsGeneralFamily(family)) count = 0;
    // Progress counts records here, not frames as in the write.
    progress.Start(count, kTextReadComments);

    if (TransferCancelled(document, progress, kMsgCommentReadFailed)) return 0;
    if (!ReadDataWords(document, *link, online.station, kCommentCapacityWord, 1, word, kMsgCommentReadFailed))
        return 0;
    const int32_t capacity = word[0] << 8 | word[1];
    // More records than the area holds would read past the program memory.
    if (count * kCommentRecordWords > capacity) {
        SetTransferError(document, kMsgCommentReadFailed);
        return 0;
    }
    // Uses the size the controller reported, not the document's comment capacity, since the two
    // may differ.
    uint16_t address = CommentAreaFirstAddress(document.programCapacity, capacity);

    CDeviceCommentStore store;
    const int32_t perFrame = CommentRecordsPerRead(family);
    // One buffer serves every frame. A shorter last frame fills only its first n records, and the
    // parsing loop stops there too.
    std::vector<uint8_t> records(size_t(perFrame) * kCommentRecordBytes);
    for (int32_t done = 0; done < count;) {
        if (TransferCancelled(document, progress, kMsgCommentReadFailed)) return 0;
        const int32_t n = std::min(perFrame, count - done);
        const int32_t words = n * kCommentRecordWords;
        if (!ReadDataWords(document, *link, online.station, address, words, records.data(),
                           kMsgCommentReadFailed))
            return 0;
        for (int32_t i = 0; i < n; ++i) {
            CommentRecordFields fields;
            if (!ParseCommentRecord(records.data() + size_t(i) * kCommentRecordBytes, fields)) {
                SetTransferError(document, kMsgCommentReadFailed);
                // A single invalid record ends the whole read; the records gathered so far are
                // discarded with the local store.
                return 0;
            }
            // A record without a text is padding; set, it would remove the
            // comment of its key and number (X0 for an all-zero record).
            if (!fields.text.empty()) store.SetCommentByKey(fields.classKey, fields.number, fields.text);
        }
        address = uint16_t(address + words);
        done += n;
        // A shorter last frame is not reported here; the call after the loop brings the position
        // to the full count.
        if (n == perFrame) progress.SetPosition(done);
    }
    progress.SetPosition(count);

    ControllerReadTexts::Comments read;
    // The aliases must be taken out before the store is moved; afterwards only plain device
    // comments remain under read.store, apart from further key-11 tables if there are any.
    TakeAliasesFromStore(store, read.aliases);
    read.store = std::move(store);
    ControllerReadTexts alone;
    ControllerReadTexts& texts = together ? *together : alone;
    texts.comments = std::move(read);
    // Without a caller that collects several parts, the comments alone decide the code page and
    // are decoded at once.
    if (!together) DecodeControllerTexts(document, alone);
    return 1;
}

} // namespace qv
