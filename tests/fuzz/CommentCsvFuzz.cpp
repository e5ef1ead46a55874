// The comment import: any bytes give a store whose texts hold no zero byte
// nor, unless the export marked the file, any other control character, none
// longer than a comment holds, and
// which exports without fault, in either code page. Comments written by the
// export come back as they were, byte for byte, read in the code page
// without a word, whatever bytes they hold: the store the import made,
// exported and imported again, and the input's lines taken as comment
// texts. An export made before the export named its encoding (one without
// the mark line) comes back so when it is code page text (each byte from
// 0x80 up in a double-byte character of the code page's form), unless the
// import says that it read the file as UTF-8 while the code page suited it
// too. For code page text whose characters all begin below E0 it always
// holds, without a word on how the file was read unless its UTF-8 reading
// would store other text: the file is well-formed UTF-8 beyond ASCII, or it
// holds signs or letters.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/controller/ControllerModel.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "tests/document/UnmarkedCommentExport.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace qv::fuzz {

namespace {

// True when every byte from 0x80 up is the first byte (0x81 to 0xFE, or to
// below limit) of a double-byte character of the code page or its second
// byte (0x40 to 0x7E, or 0x80 to 0xFE, in code page 950 0xA1 to 0xFE).
bool CodePageCharacters(std::string_view bytes, CodePage codePage, unsigned char limit = 0xFF) {
    const unsigned char lowestHigh = codePage == CodePage::Big5_950 ? 0xA1 : 0x80;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) continue;
        if (c < 0x81 || c >= limit || i + 1 == bytes.size()) return false;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x40 || trail == 0x7F || (trail > 0x7F && trail < lowestHigh) || trail == 0xFF)
            return false;
    }
    return true;
}

// Whether the bytes import back as the same comments, read in the code
// page, with every line taken and nothing cut; export gives a store's bytes.
template <typename Export>
bool ImportsBackAsWritten(const std::string& exported, CommentImportReport& report, Export write) {
    CDeviceCommentStore back;
    report = ImportCommentCsvBytes(exported, back, CurrentModel());
    return write(back) == exported && !report.readAsUtf8 && report.notConverted.count == 0 &&
           report.replaced.count == 0 && report.notTaken.count == 0 && report.cut.count == 0;
}

// Aborts when the export of a store does not import back as the same
// comments, read in the code page, with every line taken and without a
// word on how the file was read. Without its mark line: aborts when the
// export of a store of code page text does not import back so, and the
// import did not say that it read the file as UTF-8 while the code page
// suited it too (a line of uncommon characters that is also well-formed
// Chinese UTF-8); or when an export of characters beginning below E0 does
// not import back, or is said to read both ways while its UTF-8 reading
// would store nothing else (a store without control characters, which such
// a file turns into blanks).
void CheckExportImportsBack(const CDeviceCommentStore& store) {
    const std::string marked = FormatCommentCsv(store);
    if (marked.find('\0') != std::string::npos) std::abort();
    CommentImportReport report;
    const auto format = [](const CDeviceCommentStore& back) { return FormatCommentCsv(back); };
    if (!ImportsBackAsWritten(marked, report, format) || report.eitherWay.count != 0) std::abort();

    // Without the mark, control characters come back as blanks: only the
    // mark says they are the comments' own.
    const std::string exported = test::UnmarkedCommentExport(store);
    if (std::any_of(exported.begin(), exported.end(),
                    [](char c) { return IsControlByte(c) && c != '\r' && c != '\n'; }))
        return;
    if (!CodePageCharacters(exported, SystemCodePage())) return;
    const bool asWritten = ImportsBackAsWritten(exported, report, test::UnmarkedCommentExport);
    const bool said = report.readAsUtf8 && report.eitherWay.count != 0;
    if (!asWritten && !said) std::abort();
    if (!CodePageCharacters(exported, SystemCodePage(), 0xE0)) return;
    const Utf8Tally tally = TallyUtf8(exported);
    const bool utf8Reads = tally.malformed == 0 ? HoldsUtf8Text(exported) : tally.signs + tally.letters > 0;
    if (!asWritten || (report.eitherWay.count != 0 && !utf8Reads)) std::abort();
}

// Aborts when a comment the import made holds more bytes than a comment
// holds, or a control character where the file was not marked by the export
// (whose comments' own control characters come back as they were).
void CheckImportedTexts(const CDeviceCommentStore& store, bool marked) {
    for (const auto& table : store.Tables()) {
        for (const CommentEntry& entry : table->Entries()) {
            const std::string_view text = table->TextOf(entry);
            if (text.size() > kMaxImportedCommentBytes ||
                (!marked && std::any_of(text.begin(), text.end(), IsControlByte)))
                std::abort();
        }
    }
}

// The lines of the bytes as D comments, zero bytes dropped and cut to the
// length a comment holds.
CDeviceCommentStore LinesAsComments(std::string_view bytes) {
    CDeviceCommentStore store;
    for (int32_t number = 0; !bytes.empty() && number < 256; ++number) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string text(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
        BlankControlBytes(text);
        text.resize(FitToByteLength(text, kMaxImportedCommentBytes));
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
        ImportCommentCsvBytes(bytes, store, CurrentModel());
        std::string_view content = bytes;
        if (content.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
            content.remove_prefix(kUtf8ByteOrderMark.size());
        CheckImportedTexts(store, ReadCommentFileMark(content.substr(0, content.find('\n'))) !=
                                      MarkedEncoding::None);
        CheckExportImportsBack(store);
        CheckExportImportsBack(LinesAsComments(bytes));
    }
    SetSystemCodePage(saved);
    return 0;
}

} // namespace qv::fuzz
