// The comment import: any bytes give a store whose texts hold no zero byte
// nor, unless the export marked the file, any other control character, none
// longer than a comment holds once written, in either code page. What the
// export writes of a store (the one the import made, and the input's lines
// read as comments) imports back whole, as comments that export to the same
// bytes again: every byte of a comment comes back as it was written.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/controller/ControllerModel.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace qv::fuzz {

namespace {

// Aborts when the export of a store, in the code page, does not import back
// whole (every line taken, nothing cut, nothing left unread, no question of
// how it reads) as comments that export to the same bytes again.
void CheckExportImportsBack(const CDeviceCommentStore& store, CodePage codePage) {
    const std::string exported = FormatCommentCsv(store, codePage);
    if (exported.find('\0') != std::string::npos) std::abort();
    CDeviceCommentStore back;
    const CommentImportReport report = ImportCommentCsvBytes(exported, back, CurrentModel(), true, codePage);
    if (report.notConverted.count != 0 || report.notTaken.count != 0 || report.cut.count != 0 ||
        report.eitherWay.count != 0)
        std::abort();
    if (FormatCommentCsv(back, codePage) != exported) std::abort();
}

// Aborts when a comment the import made takes more bytes, written in the
// code page, than a comment holds, or holds a control character where the
// file was not marked by the export (whose comments' own control characters
// come back as they were).
void CheckImportedTexts(const CDeviceCommentStore& store, bool marked, CodePage codePage) {
    for (const auto& table : store.Tables()) {
        for (const CommentEntry& entry : table->Entries()) {
            const std::string_view text = table->TextOf(entry);
            if (EncodedLength(text, codePage) > kMaxImportedCommentBytes ||
                (!marked && std::any_of(text.begin(), text.end(), IsControlByte)))
                std::abort();
        }
    }
}

// The lines of the bytes as D comments, read in the code page, zero bytes
// dropped and cut to the length a comment holds.
CDeviceCommentStore LinesAsComments(std::string_view bytes, CodePage codePage) {
    CDeviceCommentStore store;
    for (int32_t number = 0; !bytes.empty() && number < 256; ++number) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string line(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
        BlankControlBytes(line);
        const std::string text = FitEncoded(DecodeText(line, codePage), kMaxImportedCommentBytes, codePage);
        if (!text.empty()) store.SetCommentByKey(CommentClass::D, number, text);
    }
    return store;
}

} // namespace

int FuzzCommentCsv(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CodePage saved = SystemCodePage();
    for (const CodePage codePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(codePage);
        CDeviceCommentStore store;
        ImportCommentCsvBytes(bytes, store, CurrentModel(), true, codePage);
        std::string_view content = bytes;
        if (content.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
            content.remove_prefix(kUtf8ByteOrderMark.size());
        CheckImportedTexts(store,
                           ReadCommentFileMark(content.substr(0, content.find('\n'))) != MarkedEncoding::None,
                           codePage);
        CheckExportImportsBack(store, codePage);
        CheckExportImportsBack(LinesAsComments(bytes, codePage), codePage);
    }
    SetSystemCodePage(saved);
    return 0;
}

} // namespace qv::fuzz
