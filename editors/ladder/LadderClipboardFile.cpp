#include "editors/ladder/LadderClipboardFile.h"

#include "core/file/CScrambledFile.h"
#include "core/file/ScrambledBlockReader.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "platform/BinaryIO.h"
#include "platform/Paths.h"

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
    w.WriteInt32(int32_t(records.size()));
    for (const ClipRecord& record : records) {
        w.WriteInt32(int32_t(record.kind));
        w.WriteInt32(record.row);
        w.WriteInt32(record.column);
        if (record.kind == ClipItemKind::Cell) {
            w.WriteInt32(record.link);
            if (record.cell) {
                record.cell->Write(file);
            } else {
                CLadderCell(nullptr).Write(file);
            }
        } else {
            // The text and its zero byte, padded to the fixed field.
            std::string field = record.text;
            field.push_back('\0');
            if (field.size() < size_t(kClipCommentField)) field.resize(size_t(kClipCommentField), '\0');
            w.WriteBytes(field);
        }
    }
    const bool ok = !file.HasWriteError() && file.Flush();
    file.Close();
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadLadderClipboardFile(const std::string& path, ClipRecordList& records, std::string* error) {
    records.clear();
    CScrambledFile file;
    std::string openError;
    if (path.empty() || !file.Open(path, CFile::modeRead, &openError))
        return Fail(error, "cannot open: " + openError);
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
            }
            read.push_back(std::move(record));
        }
    }
    records = std::move(read);
    return true;
}

} // namespace qv
