// The block of an IL program: an 8-byte header (row count, selected line),
// one 1008-byte record per row (kind, step count, 1000-byte zero-terminated
// text) and, from file format version 4 on, the comments-shown flag. In the
// project file the row records are masked; in SFC programs the whole block
// is plain. Writers always write the current layout; readers follow the
// format version of the file being read.
#include "core/il/CBooleanProgram.h"

#include "core/file/CScrambledFile.h"
#include "core/services/CVorbixLib.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/FileRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

namespace {

constexpr uint32_t kRowRecordSize = 1008;
constexpr uint32_t kRowTextOffset = 8;
constexpr size_t kMaxRowText = kRowRecordSize - kRowTextOffset - 1; // 999 and the terminator
constexpr int32_t kFirstVersionWithCommentsFlag = 4;

using RowRecord = std::array<unsigned char, kRowRecordSize>;

// The bytes of a row text that fit the record: up to its first zero byte and
// at most 999, never ending inside a double-byte character. The text is the
// bytes the file holds (encoded by the caller, inside a CodePageBytesScope).
size_t StoredTextLength(const std::string& text) {
    size_t length = std::min(std::strlen(text.c_str()), text.size());
    return std::min(FitToByteLength(std::string_view(text).substr(0, length), kMaxRowText), kMaxRowText);
}

} // namespace

bool CBooleanProgram::WriteBlock(CFile& file, bool scrambled) const {
    BinaryWriter writer(file);
    writer.WriteInt32(RowCount());
    writer.WriteInt32(selectedLine);
    for (const TextEntry& entry : m_steps) {
        RowRecord record{};
        PutInt32At(record.data(), entry.kind);
        PutInt32At(record.data() + 4, entry.stepCount);
        std::memcpy(record.data() + kRowTextOffset, entry.text.data(), StoredTextLength(entry.text));
        if (scrambled)
            static_cast<CScrambledFile&>(file).WriteScrambled(record.data(), kRowRecordSize);
        else
            file.Write(record.data(), kRowRecordSize);
    }
    writer.WriteInt32(commentsShown);
    return writer.Ok();
}

bool CBooleanProgram::Write(CScrambledFile& file) const {
    return WriteBlock(file, true);
}

bool CBooleanProgram::WritePlain(CFile& file) const {
    return WriteBlock(file, false);
}

bool CBooleanProgram::ReadBlock(CFile& file, bool scrambled, int32_t formatVersion, std::string* error) {
    // Everything is read into locals and handed over only once the whole
    // block has been read, so a refused block leaves the program as it was.
    auto fail = [&](const std::string& reason) {
        if (error) *error = "IL program block: " + reason;
        return false;
    };

    BinaryReader reader(file);
    int32_t count = 0;
    int32_t line = 0;
    if (!reader.ReadInt32(count) || !reader.ReadInt32(line)) return fail("the header is incomplete");
    if (count < 0) return fail("the row count " + std::to_string(count) + " is negative");

    std::vector<TextEntry> rows;
    // Reserved for the rows the file can hold, so a damaged count costs nothing.
    const int64_t fits = std::max<int64_t>(0, file.GetLength() - file.GetPosition()) / kRowRecordSize;
    rows.reserve(size_t(std::min<int64_t>(count, fits)));
    bool invalidStatement = false;
    // Only the header words and the text are unmasked; the text ends at its
    // first zero byte, which a masked record stores as the key.
    const bool masked =
        scrambled && static_cast<CScrambledFile&>(file).FormatVersion() >= kFirstMaskedFileVersion;
    const char storedZero = masked ? char(kScrambleKey) : '\0';
    bool unterminated = false;
    const int64_t taken = ForEachFileRecord(file, count, kRowRecordSize, [&](const char* stored) {
        unsigned char head[kRowTextOffset];
        std::memcpy(head, stored, kRowTextOffset);
        const char* text = stored + kRowTextOffset;
        const auto* zero =
            static_cast<const char*>(std::memchr(text, storedZero, kRowRecordSize - kRowTextOffset));
        const size_t length = zero ? size_t(zero - text) : kRowRecordSize - kRowTextOffset;
        if (length > kMaxRowText) {
            unterminated = true;
            return false;
        }
        std::string rowText(text, length);
        if (masked) {
            for (unsigned char& b : head)
                b ^= kScrambleKey;
            for (char& c : rowText)
                c = char(c ^ kScrambleKey);
        }
        TextEntry entry{Int32At(head + 4), Int32At(head), std::move(rowText), 0};
        if (entry.kind == BoolRowStatement && !GetVorbixLib().IsValidStatement(entry.text)) {
            entry.extra = 1;
            invalidStatement = true;
        }
        rows.push_back(std::move(entry));
        return true;
    });
    if (unterminated) return fail("the text of row " + std::to_string(taken) + " has no end");
    if (taken < count)
        return fail("row " + std::to_string(taken) + " of " + std::to_string(count) + " is cut off");
    int32_t shown = commentsShown; // blocks before the flag keep the program's value
    if (formatVersion >= kFirstVersionWithCommentsFlag && !reader.ReadInt32(shown))
        return fail("the comments flag is missing");

    m_steps = std::move(rows);
    selectedLine = line;
    commentsShown = shown;
    if (invalidStatement) hasErrors = 1; // reading never clears it
    return true;
}

bool CBooleanProgram::Read(CScrambledFile& file, std::string* error) {
    return ReadBlock(file, true, file.FormatVersion(), error);
}

bool CBooleanProgram::ReadPlain(CFile& file, int32_t formatVersion, std::string* error) {
    return ReadBlock(file, false, formatVersion, error);
}

} // namespace qv
