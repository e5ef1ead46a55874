#include "document/CommentCsvImport.h"

#include "document/CDeviceCommentStore.h"
#include "document/CDeviceCommentTable.h"
#include "document/CommentCsvEncoding.h"
#include "document/EncodedTexts.h"
#include "document/FileFailureMessages.h"
#include "document/ImportableDevice.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qv {

namespace {

int32_t ImportClassKey(char first) {
    return CDeviceCommentStore::KnownClassKeyOfLetter(char(std::toupper(static_cast<unsigned char>(first))));
}

// A field opening with a quote ends at the first quote after it that is not
// one of a doubled pair; a field without one ends before its next comma.
std::string_view CutField(std::string_view field) {
    if (field.front() == '"' && field.size() >= 3) {
        for (size_t i = 1; i < field.size(); ++i) {
            if (field[i] != '"') continue;
            if (i + 1 < field.size() && field[i + 1] == '"') {
                ++i;
                continue;
            }
            return field.substr(0, i + 1);
        }
        return field;
    }
    return field.substr(0, field.find(','));
}

} // namespace

std::optional<ImportedComment> ParseCommentCsvLine(std::string_view lineBytes, const CControllerModel& model,
                                                   bool keepControls) {
    // A zero byte would end the text where the project file stores it.
    std::string kept(lineBytes);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    std::string_view line = kept;
    size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
        ++start;
    line.remove_prefix(start);
    if (line.empty()) return std::nullopt;

    ImportedComment comment;
    comment.classKey = ImportClassKey(line.front());
    if (comment.classKey < 0) return std::nullopt;

    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string device(line.substr(0, comma));
    if (!IsImportableDevice(device, model)) return std::nullopt;
    comment.number = std::atoi(device.c_str() + 1);

    std::string_view field = line.substr(comma + 1);
    if (field.empty()) return std::nullopt;
    field = CutField(field);

    // Enclosing quotes go first; then each quote left goes, and the
    // character after it is kept unexamined, so a doubled quote stays one.
    bool enclosed = false;
    if (field.find_first_of("\",") != std::string_view::npos) {
        field = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view{};
        enclosed = true;
    }
    std::string& text = comment.text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '"') {
            if (++i == field.size()) break;
        }
        text += field[i];
    }
    if (!enclosed && !text.empty() && text.front() == '\'') text.erase(0, 1);
    // A control character would show as a mark of its own, or end the
    // comment's line where it is drawn; those of a file the export marked
    // were the project's.
    if (!keepControls)
        for (char& c : text)
            if (IsControlByte(c)) c = ' ';
    const size_t fitting = FitToByteLength(text, kMaxImportedCommentBytes);
    comment.cut = fitting < text.size();
    text.resize(fitting);
    return comment;
}

namespace {

constexpr int32_t kNotConvertedText = 65020;
constexpr int32_t kNotTakenText = 65021;
constexpr int32_t kReadAsUtf8Text = 65030;
constexpr int32_t kReadInCodePageText = 65031;
constexpr int32_t kCutText = 65032;
constexpr int32_t kTakenText = 65036;

// Where the row at the start of bytes ends: at the first line end that
// stands outside the quotes of its comment field (npos for the last row).
size_t QuotedRowEnd(std::string_view bytes) {
    const size_t lineEnd = bytes.find('\n');
    const size_t comma = bytes.find(',');
    if (comma == std::string_view::npos || comma > lineEnd) return lineEnd;
    bool quoted = false;
    for (size_t at = comma; at < bytes.size(); ++at) {
        if (bytes[at] == '"') quoted = !quoted; // a doubled quote toggles twice
        if (bytes[at] == '\n' && !quoted) return at;
    }
    return bytes.find('\n');
}

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)); });
}

void AddSkipped(SkippedCommentLines& skipped, int32_t number, std::string_view text) {
    if (skipped.count++ > 0) return;
    skipped.firstNumber = number;
    skipped.firstText.assign(text.substr(0, FitToByteLength(text, kShownSkippedLineBytes)));
    // A message is no place for control characters.
    BlankControlBytes(skipped.firstText);
}

void ShowSkipped(int32_t messageId, const SkippedCommentLines& skipped) {
    if (skipped.count == 0) return;
    Ui().MessageBox(FormatMessageArgs(messageId, {skipped.count, skipped.firstNumber, skipped.firstText}), {},
                    MsgBox::Ok | MsgBox::IconWarning);
}

void ShowReading(const CommentImportReport& report) {
    if (report.eitherWay.count == 0) return;
    const SkippedCommentLines& line = report.eitherWay;
    Ui().MessageBox(FormatMessageArgs(report.readAsUtf8 ? kReadAsUtf8Text : kReadInCodePageText,
                                      {CodePageName(report.codePage), line.firstNumber, line.firstText}),
                    {}, MsgBox::Ok | MsgBox::IconInformation);
}

// The lines beyond ASCII of a file that does not name its encoding.
std::vector<std::string> LinesBeyondAscii(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!HoldsAsciiAlone(line)) lines.emplace_back(line);
    }
    return lines;
}

} // namespace

CommentImportReport ImportCommentCsvBytes(std::string_view bytes, CDeviceCommentStore& store,
                                          const CControllerModel& model, bool storing,
                                          std::optional<CodePage> projectCodePage,
                                          const CommentFileCodePageQuestion& ask) {
    CommentImportReport report;
    const bool byteOrderMark = bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
    if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    const MarkedEncoding mark = ReadCommentFileMark(bytes.substr(0, bytes.find('\n')));
    bool utf8Lines = byteOrderMark || mark == MarkedEncoding::Utf8;
    bool eitherWay = false;
    // The file is read once, in the encoding its mark names, else in the
    // one its lines tell.
    CodePage codePage = projectCodePage.value_or(SystemCodePage());
    if (mark == MarkedEncoding::Gbk936) {
        codePage = CodePage::Gbk936;
    } else if (mark == MarkedEncoding::Big5_950) {
        codePage = CodePage::Big5_950;
    } else if (!utf8Lines) {
        // The code page the lines beyond ASCII decide together; where they
        // do not and the file is no UTF-8, the user says which, else the
        // project's.
        const std::vector<std::string> lines = LinesBeyondAscii(bytes);
        const std::optional<TextForm> form = DetectTextForm(lines, codePage);
        if (form) codePage = form->codePage;
        const CommentFileReading reading = ChooseCommentFileReading(bytes, codePage);
        if (!form && !reading.utf8 && !lines.empty() && ask) {
            const std::optional<CodePage> answer = ask(CodePageQuestionOf(lines));
            if (!answer) {
                report.cancelled = true;
                return report;
            }
            codePage = *answer;
        }
        utf8Lines = reading.utf8;
        eitherWay = reading.eitherWay;
        report.readAsUtf8 = reading.utf8;
    }
    report.codePage = codePage;

    bool stopped = false;
    int32_t number = 0;
    while (!bytes.empty()) {
        // In a file the export marked, a comment holding line ends stands in
        // quotes and its row goes on past them.
        const size_t end = mark != MarkedEncoding::None ? QuotedRowEnd(bytes) : bytes.find('\n');
        std::string_view bytesOfLine = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        const int32_t firstNumber = ++number;
        number += int32_t(std::count(bytesOfLine.begin(), bytesOfLine.end(), '\n'));
        if (!bytesOfLine.empty() && bytesOfLine.back() == '\r') bytesOfLine.remove_suffix(1);
        // The mark line names the encoding and holds no comment.
        if (firstNumber == 1 && mark != MarkedEncoding::None) continue;
        // The first line beyond ASCII is the first that the two readings of
        // a file that reads both ways tell apart.
        const bool beyondAscii = !HoldsAsciiAlone(bytesOfLine);
        const bool readsEitherWay = eitherWay && report.eitherWay.count == 0 && beyondAscii;
        // A line of a UTF-8 file that is no UTF-8 is left out, and shown in
        // the code page: most often it is a line in the code page.
        if (utf8Lines && beyondAscii && !IsMultiByteUtf8(bytesOfLine)) {
            const std::string shown = DecodeText(bytesOfLine, codePage);
            if (readsEitherWay) AddSkipped(report.eitherWay, firstNumber, shown);
            AddSkipped(stopped ? report.notTaken : report.notConverted, firstNumber, shown);
            continue;
        }
        const std::string line =
            utf8Lines || !beyondAscii ? std::string(bytesOfLine) : DecodeText(bytesOfLine, codePage);
        if (readsEitherWay) AddSkipped(report.eitherWay, firstNumber, line);
        // The over-long line, blank or not, is the first of the lines left out.
        if (!stopped && bytesOfLine.size() > kMaxImportLineBytes) {
            stopped = true;
            AddSkipped(report.notTaken, firstNumber, line);
            continue;
        }
        if (IsBlankLine(line)) continue;
        if (stopped) {
            AddSkipped(report.notTaken, firstNumber, line);
            continue;
        }
        if (auto comment = ParseCommentCsvLine(line, model, mark != MarkedEncoding::None)) {
            const CDeviceCommentTable* table = store.FindTable(comment->classKey);
            if ((table ? table->GetText(comment->number) : std::string()) != comment->text)
                report.changed = true;
            if (storing) store.SetCommentByKey(comment->classKey, comment->number, comment->text);
            ++report.taken;
            if (comment->cut) AddSkipped(report.cut, firstNumber, line);
        } else {
            AddSkipped(report.notTaken, firstNumber, line);
        }
    }
    return report;
}

std::optional<CommentImportReport> ImportCommentCsv(const std::string& path, CDeviceCommentStore& store,
                                                    const CControllerModel& model,
                                                    std::optional<CodePage> projectCodePage,
                                                    const CommentFileCodePageQuestion& ask) {
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(path, bytes, &reason)) {
        ShowFileFailure(CannotOpenFileText(path, reason.empty() ? FileErrorReason(EIO) : reason));
        return std::nullopt;
    }
    CommentImportReport report = ImportCommentCsvBytes(bytes, store, model, true, projectCodePage, ask);
    if (report.cancelled) return std::nullopt;
    ShowReading(report);
    ShowSkipped(kNotConvertedText, report.notConverted);
    ShowSkipped(kNotTakenText, report.notTaken);
    ShowSkipped(kCutText, report.cut);
    Ui().MessageBox(FormatMessageArgs(kTakenText, {report.taken}), {}, MsgBox::Ok | MsgBox::IconInformation);
    return report;
}

} // namespace qv
