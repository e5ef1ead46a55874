// IL rows on the desktop clipboard as plain text, and IL programs imported
// from plain statement files (*.txt) and column files (*.csv).
#include "core/il/CBooleanProgram.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/il/ILTextLines.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ProjectModified.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <cstddef>
#include <optional>

namespace qv {

namespace {

// Longest line either file import takes.
constexpr size_t kMaxImportLine = 300;
// The column file's fields: 2 line statement, 3 instruction, 4 operand, 7 note.
constexpr int kMaxColumnFields = 7;
constexpr int kLineStatementField = 2;
constexpr int kInstructionField = 3;
constexpr int kOperandField = 4;
constexpr int kNoteField = 7;
// The ASC text operand is exactly this long.
constexpr size_t kAscTextLength = 8;

std::string ReadToEnd(CFile& file) {
    std::string bytes;
    char buffer[65536];
    while (uint32_t n = file.Read(buffer, sizeof buffer))
        bytes.append(buffer, n);
    return bytes;
}

std::string TrimSpaces(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// Field k (1-based) of a column-file line: the text between a double quote
// and the next one; a doubled quote inside a field stands for one quote.
// Separators between fields play no part. A missing field is empty.
std::string ColumnField(std::string_view line, int k) {
    size_t position = 0;
    for (int field = 1; field <= kMaxColumnFields && field <= k; ++field) {
        size_t open = line.find('"', position);
        if (open == std::string_view::npos) return {};
        std::string value;
        size_t i = open + 1;
        bool closed = false;
        while (i < line.size()) {
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    value.push_back('"');
                    i += 2;
                    continue;
                }
                closed = true;
                break;
            }
            value.push_back(line[i++]);
        }
        if (!closed) return {};
        if (field == k) return value;
        position = i + 1;
    }
    return {};
}

// Brings a pasted ASC line into the library's layout: mnemonic and
// destination upper-cased, the text operand kept as typed and made exactly
// eight bytes long as written (cut between characters, padded with blanks).
std::string LayOutAscLine(std::string line) {
    const size_t firstBlank = line.find(' ');
    const size_t lastBlank = line.rfind(' ');
    for (size_t i = 0; i < line.size(); ++i)
        if (i < 3 || i >= lastBlank) line[i] = ToUpper(line.substr(i, 1))[0];
    // With a single blank the text is empty.
    const std::string text =
        lastBlank > firstBlank ? line.substr(firstBlank + 1, lastBlank - firstBlank - 1) : "";
    std::string operand = FitEncoded(text, kAscTextLength, SystemCodePage());
    operand.append(kAscTextLength - EncodedLength(operand, SystemCodePage()), ' ');
    return line.substr(0, firstBlank + 1) + operand + line.substr(lastBlank);
}

// The number, counted from 1, of the line that begins at position, with
// lines ended as NextTextLine ends them.
int32_t LineNumberAt(std::string_view text, size_t position) {
    int32_t line = 1;
    std::string_view skipped;
    for (size_t at = 0; NextTextLine(text, at, skipped) && at <= position;)
        ++line;
    return line;
}

void NoteFailure(CBooleanProgram::ImportFailure* failure, int32_t line, std::string_view text) {
    if (!failure) return;
    failure->line = line;
    failure->text.assign(text);
}

} // namespace

bool CBooleanProgram::CopyRowsToWindowsClipboard(int32_t first, int32_t last) const {
    std::string text;
    for (int32_t r = first; r <= last; ++r) {
        const TextEntry& entry = m_steps.at(size_t(r));
        if (entry.kind == BoolRowStatement) text += entry.text + "\r\n";
    }
    if (text.empty()) return false;
    return Ui().SetClipboardText(text);
}

int32_t CBooleanProgram::PasteFromClipboard() {
    NotifyProjectModified();
    rowClipboard.clear();
    std::string clipboard;
    if (!Ui().GetClipboardText(clipboard)) return 1;
    const std::string text = CleanInputText(clipboard);

    std::vector<TextEntry> rows;
    std::string_view view;
    for (size_t position = 0; NextTextLine(text, position, view);) {
        std::string line = TrimSpaces(view);
        const bool asc = ToUpper(GetFirstWord(line)) == "ASC";
        line = asc && line.find(' ') != std::string::npos ? LayOutAscLine(line) : ToUpper(line);

        TextEntry entry{0, BoolRowStatement, line, 1};
        if (GetVorbixLib().IsValidStatement(line)) {
            entry.stepCount = GetVorbixLib().GetStepCount(line);
            entry.extra = 0;
            if (!asc) entry.text = NormalizeStatementText(line, ILTextKind::Statement);
        }
        rows.push_back(entry);
        for (std::string& comment : DeviceCommentTexts(entry.text))
            rows.push_back(TextEntry{-1, BoolRowDeviceComment, std::move(comment), 0});
    }
    rowClipboard = std::move(rows);
    return 1;
}

namespace {

// The file's text as characters, noting the lines it could not read as its
// encoding; nothing when the question of its code page was cancelled.
std::optional<std::string> ReadImportText(CFile& file, CBooleanProgram::ImportFailure* failure,
                                          const ImportCodePageChoice& choice) {
    ImportedFileReading reading = ReadImportedFile(ReadToEnd(file), choice);
    if (failure) {
        failure->unreadLines = reading.unreadLines;
        failure->firstUnreadLine = reading.firstUnreadLine;
        failure->firstUnreadText = std::move(reading.firstUnreadText);
        failure->cancelled = reading.cancelled;
    }
    if (reading.refused) NoteFailure(failure, reading.firstUnreadLine, reading.firstUnreadText);
    if (reading.cancelled || reading.refused) return std::nullopt;
    return CleanInputText(reading.text);
}

// A line longer than an import takes, measured as the project writes it.
bool TooLongToImport(std::string_view line) {
    return EncodedLength(line, SystemCodePage()) > kMaxImportLine;
}

} // namespace

bool CBooleanProgram::ImportFromTextFile2(CFile& file, ImportFailure* failure,
                                          const ImportCodePageChoice& choice) {
    const std::optional<std::string> read = ReadImportText(file, failure, choice);
    if (!read) return false;
    const std::string& text = *read;
    m_steps.clear();
    std::string_view view;
    int32_t number = 0;
    for (size_t position = 0; NextTextLine(text, position, view);) {
        ++number;
        std::string line = NormalizeStatementText(view, ILTextKind::Statement);
        std::string word = GetFirstWord(line);
        if (TooLongToImport(view) || (!IsValidLabel(word) && FindMnemonic(word) < 0) ||
            !GetVorbixLib().IsValidStatement(line)) {
            NoteFailure(failure, number, view);
            return false;
        }
        m_steps.push_back(TextEntry{GetVorbixLib().GetStepCount(line), BoolRowStatement, line, 0});
    }
    return true;
}

bool CBooleanProgram::ImportFromTextFile(CFile& file, ImportFailure* failure,
                                         const ImportCodePageChoice& choice) {
    std::optional<std::string> read = ReadImportText(file, failure, choice);
    if (!read) return false;
    std::string text = std::move(*read);
    m_steps.clear();
    // Everything before the step-number field of step 0 is the table's header.
    int32_t headerLines = 0;
    if (size_t start = text.find("\"0\""); start != std::string::npos) {
        headerLines = LineNumberAt(text, start) - 1;
        text.erase(0, start);
    }

    // A file none of whose lines holds a field (a statement file) is no
    // column file: it would give one empty statement.
    bool anyField = false;
    std::string_view line;
    size_t position = 0;
    while (position < text.size()) {
        size_t next = position;
        NextTextLine(text, next, line);
        if (TooLongToImport(line)) {
            NoteFailure(failure, headerLines + LineNumberAt(text, position), line);
            return false;
        }
        if (IsBlockCommentLine(line)) {
            m_steps.push_back(TextEntry{-1, BoolRowBlockComment, "*" + GetBlockCommentText(line), 0});
            position = next;
            anyField = true;
        } else if (IsOutputCommentLine(line) && ColumnField(line, kInstructionField).empty()) {
            m_steps.push_back(TextEntry{-1, BoolRowOutputComment, "<" + GetOutputCommentText(line), 0});
            position = next;
            anyField = true;
        } else {
            // Consumes at least this line, which is no line statement, no
            // lone note and not too long. A note written on the instruction
            // line follows the statement as its own row.
            std::string note;
            const std::string read = ParseCsvStatement(text, position, &note);
            anyField = anyField || read.find_first_not_of(' ') != std::string::npos;
            std::string statement = NormalizeStatementText(read, ILTextKind::Statement);
            int32_t mark = GetVorbixLib().IsValidStatement(statement) ? 0 : 1;
            m_steps.push_back(
                TextEntry{GetVorbixLib().GetStepCount(statement), BoolRowStatement, statement, mark});
            if (!note.empty()) m_steps.push_back(TextEntry{-1, BoolRowOutputComment, "<" + note, 0});
        }
    }
    if (!text.empty() && !anyField) {
        m_steps.clear();
        NoteFailure(failure, 0, {});
        return false;
    }
    return true;
}

bool CBooleanProgram::IsBlockCommentLine(std::string_view line) {
    return !ColumnField(line, kLineStatementField).empty();
}

bool CBooleanProgram::IsOutputCommentLine(std::string_view line) {
    return !ColumnField(line, kNoteField).empty();
}

std::string CBooleanProgram::GetBlockCommentText(std::string_view line) {
    return ColumnField(line, kLineStatementField);
}

std::string CBooleanProgram::GetOutputCommentText(std::string_view line) {
    return ColumnField(line, kNoteField);
}

std::string CBooleanProgram::ParseCsvStatement(std::string_view text, size_t& position, std::string* note) {
    std::string statement = " ";
    if (note) note->clear();
    bool instructionSeen = false;
    std::string_view line;
    for (size_t next = position; NextTextLine(text, next, line); position = next) {
        // An over-long line ends the statement; the import refuses it next.
        if (TooLongToImport(line)) break;
        const bool lineStatement = !ColumnField(line, kLineStatementField).empty();
        const std::string instruction = ColumnField(line, kInstructionField);
        const std::string operand = ColumnField(line, kOperandField);
        if (!instructionSeen) {
            // The instruction line may carry the statement's note.
            if (!lineStatement && !instruction.empty()) {
                statement = operand.empty() ? instruction : instruction + " " + operand;
                instructionSeen = true;
                if (note) *note = ColumnField(line, kNoteField);
            }
            continue;
        }
        if (lineStatement || !instruction.empty() || !ColumnField(line, kNoteField).empty()) break;
        statement += " " + operand;
    }
    return statement;
}

} // namespace qv
