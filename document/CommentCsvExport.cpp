#include "document/CommentCsvExport.h"
#include "platform/FileReplacement.h"

#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/EncodedTexts.h"
#include "document/FileFailureMessages.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace qv {

std::string CommentCsvLetter(int32_t classKey) {
    static constexpr char kLetters[] = "XYMSTCDPIZV"; // keys 0-10
    if (classKey >= 0 && classKey <= 10) return std::string(1, kLetters[classKey]);
    if (classKey == CommentClass::W) return "W";
    return {};
}

std::string EncodeCommentCsvField(std::string_view text) {
    if (text.find('"') != std::string_view::npos) {
        std::string field = "\"";
        for (char c : text) {
            field += c;
            if (c == '"') field += '"';
        }
        return field + '"';
    }
    // A comment's own line ends stand inside quotes, where the import knows
    // them from the end of the row.
    if (text.find_first_of(",\r\n") != std::string_view::npos) return '"' + std::string(text) + '"';
    return '\'' + std::string(text);
}

std::string FormatCommentCsv(const CDeviceCommentStore& store, CodePage codePage) {
    // The comments go into the code page where it holds every character of
    // them; else the file is UTF-8, and its mark line says so.
    bool marked = false;
    bool inCodePage = true;
    for (const auto& table : store.Tables())
        for (const CommentEntry& entry : table->Entries()) {
            const std::string_view text = table->TextOf(entry);
            // The mark tells the import that control characters (a TAB, a
            // byte read from a file or the controller) are the comments' own.
            marked = marked || std::any_of(text.begin(), text.end(), [](char c) {
                         return static_cast<unsigned char>(c) >= 0x80 || IsControlByte(c);
                     });
            inCodePage = inCodePage && (HoldsAsciiAlone(text) || CanEncode(text, codePage));
        }
    std::string out;
    if (marked) out = (inCodePage ? CommentFileMark(codePage) : Utf8CommentFileMark(codePage)) + "\r\n";
    for (const auto& table : store.Tables()) {
        const std::string letter = CommentCsvLetter(table->classKey);
        for (const CommentEntry& entry : table->Entries()) {
            out += letter;
            out += std::to_string(entry.number);
            out += ',';
            const std::string_view text = table->TextOf(entry);
            out += EncodeCommentCsvField(inCodePage ? EncodeForWriting(text, codePage) : std::string(text));
            out += "\r\n";
        }
    }
    return out;
}

bool ExportCommentCsv(const std::string& path, const CDeviceCommentStore& store, CodePage codePage) {
    const std::string bytes = FormatCommentCsv(store, codePage);
    FileReplacement replacement(path);
    CFile file;
    std::string reason;
    bool written = replacement.Open(file, &reason);
    // Written in pieces a 32-bit count can carry.
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t at = 0; written && at < bytes.size(); at += kPiece) {
        const size_t count = std::min(kPiece, bytes.size() - at);
        written = file.Write(bytes.data() + at, uint32_t(count));
    }
    written = written && file.Flush() && !file.HasWriteError();
    if (!written && reason.empty()) reason = file.LastError();
    file.Close();
    if (written) written = replacement.Commit(&reason);
    if (!written) ShowFileFailure(CannotSaveFileText(path, reason.empty() ? FileErrorReason(EIO) : reason));
    return written;
}

} // namespace qv
