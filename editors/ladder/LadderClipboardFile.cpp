#include "editors/ladder/LadderClipboardFile.h"

#include "core/file/CScrambledFile.h"
#include "core/file/ScrambledBlockReader.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "document/ProjectFileTrailer.h"
#include "platform/BinaryIO.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/TextTokens.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// The smallest record: kind, row, column, link and a cell record that starts
// with two integers.
constexpr int64_t kMinRecordBytes = 16;

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// The cell as the file holds it: its texts through the table.
void WriteClipCell(CScrambledFile& file, const CLadderCell& cell, TextTokenTable& table) {
    std::string text = table.Written(cell.text);
    std::string fullText = table.Written(cell.fullText);
    if (text == cell.text && fullText == cell.fullText) {
        cell.Write(file);
        return;
    }
    CLadderCell written(nullptr);
    written.CopyElementFrom(cell);
    written.column = cell.column;
    written.text = std::move(text);
    written.fullText = std::move(fullText);
    written.Write(file);
}

// How the texts of a file are read back: through the table it carries, or,
// in a file of an older build that carries none, as bytes of the code page
// the paste takes them in. A token without its table (the file was cut in
// its table) cannot be read: no text of a code page begins with its byte.
struct ClipTextReading {
    std::optional<TextTokenTable> table;
    CodePage olderFile = CodePage::Gbk936;

    std::optional<std::string> Read(const std::string& field) const {
        if (table) return table->Read(field);
        if (TextTokenTable::IsToken(field)) return std::nullopt;
        return DecodeText(field, olderFile);
    }
};

} // namespace

std::string LadderClipboardFolder() {
    return PrivateTempFolder();
}

std::string LadderClipboardPath(const std::string& folder) {
    return folder.empty() ? std::string() : JoinPath(folder, kLadderClipboardFileName);
}

bool LadderClipboardFileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteLadderClipboardFile(const std::string& path, const ClipRecordList& records) {
    if (path.empty()) return false;
    const std::string temporary = path + ".new";
    CScrambledFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite)) return false;
    BinaryWriter w(file);
    TextTokenTable table;
    w.WriteInt32(int32_t(records.size()));
    for (const ClipRecord& record : records) {
        w.WriteInt32(int32_t(record.kind));
        w.WriteInt32(record.row);
        w.WriteInt32(record.column);
        if (record.kind == ClipItemKind::Cell) {
            w.WriteInt32(record.link);
            if (record.cell) {
                WriteClipCell(file, *record.cell, table);
            } else {
                CLadderCell(nullptr).Write(file);
            }
        } else {
            // The text and its zero byte, padded to the fixed field.
            std::string field = table.Written(record.text);
            field.push_back('\0');
            if (field.size() < size_t(kClipCommentField)) field.resize(size_t(kClipCommentField), '\0');
            w.WriteBytes(field);
        }
    }
    // The table of the texts' tokens, framed at the file's end.
    const std::string trailer = FramedTrailer(table.Serialized());
    file.Write(trailer.data(), uint32_t(trailer.size()));
    const bool ok = !file.HasWriteError() && file.Flush();
    file.Close();
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadLadderClipboardFile(const std::string& path, ClipRecordList& records, std::string* error,
                             std::optional<CodePage> olderFile) {
    records.clear();
    std::string whole;
    std::string openError;
    if (path.empty() || !ReadWholeFile(path, whole, &openError))
        return Fail(error, "cannot open: " + openError);
    const FileTrailer trailer = TrailerOf(whole);
    ClipTextReading texts;
    texts.olderFile = olderFile.value_or(SystemCodePage());
    if (trailer.state == FileTrailer::State::Read) {
        texts.table = TextTokenTable::FromSerialized(trailer.bytes);
        if (!texts.table) return Fail(error, "the table of the texts is damaged");
    }
    // The records end where the table begins.
    whole.resize(trailer.from);
    CMemFile bytes(std::move(whole));
    CScrambledFile file(bytes);
    const int64_t length = file.GetLength();
    ClipRecordList read;
    {
        ScrambledBlockReader reader(file);
        int32_t count = 0;
        if (!reader.ReadInt32(count)) return Fail(error, reader.Error());
        if (count < 0 || int64_t(count) > (length - 4) / kMinRecordBytes)
            return Fail(error, "record count does not fit the file");
        for (int32_t i = 0; i < count; ++i) {
            ClipRecord record;
            int32_t kind = 0;
            if (!reader.ReadInt32(kind) || !reader.ReadInt32(record.row) || !reader.ReadInt32(record.column))
                return Fail(error, reader.Error());
            if (kind < 0 || kind > 2) return Fail(error, "unknown record kind");
            // A paste widens rows to the records' columns: a record outside
            // the grid a program can hold is refused with the whole file.
            if (record.row < 0 || record.row >= kMaxLadderRows || record.column < -1 ||
                record.column >= kMaxLadderColumns)
                return Fail(error, "record outside the ladder grid");
            record.kind = ClipItemKind(kind);
            if (record.kind == ClipItemKind::Cell) {
                if (!reader.ReadInt32(record.link)) return Fail(error, reader.Error());
                record.cell = std::make_unique<CLadderCell>(nullptr);
                if (!record.cell->Read(reader)) return Fail(error, reader.Error());
                if (int32_t(record.cell->kind) < 0 || int32_t(record.cell->kind) >= kLadderCellKindCount)
                    return Fail(error, "unknown cell kind");
                std::optional<std::string> text = texts.Read(record.cell->text);
                std::optional<std::string> fullText = texts.Read(record.cell->fullText);
                if (!text || !fullText) return Fail(error, "a text the file's table does not hold");
                record.cell->text = std::move(*text);
                record.cell->fullText = std::move(*fullText);
            } else {
                const char* field = reader.Next(uint32_t(kClipCommentField));
                if (!field) return Fail(error, reader.Error());
                const void* end = std::memchr(field, 0, size_t(kClipCommentField));
                if (end) {
                    record.text.assign(field, static_cast<const char*>(end));
                } else {
                    // A long comment runs on to its zero byte, within the
                    // size a comment row can hold.
                    record.text.assign(field, size_t(kClipCommentField));
                    for (;;) {
                        const char* byte = reader.Next(1);
                        if (!byte) return Fail(error, reader.Error());
                        if (*byte == '\0') break;
                        if (int32_t(record.text.size()) >= kLadderCommentFieldSize - 1)
                            return Fail(error, "comment text without its end");
                        record.text.push_back(*byte);
                    }
                }
                std::optional<std::string> text = texts.Read(record.text);
                if (!text) return Fail(error, "a text the file's table does not hold");
                record.text = std::move(*text);
            }
            read.push_back(std::move(record));
        }
    }
    records = std::move(read);
    return true;
}

} // namespace qv
