#include "document/CDeviceCommentTable.h"

#include "core/statement/DisplayTextConversion.h"
#include "core/statement/StatementText.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/FileRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace qv {

namespace {

// What reading reserves per record for its text: comments are mostly short,
// and a record may hold up to 1,999 bytes, so the buffer grows past this
// when they are longer.
constexpr size_t kTypicalCommentBytes = 64;

} // namespace

std::vector<CommentEntry>::iterator CDeviceCommentTable::LowerBound(int32_t number) {
    return std::lower_bound(m_entries.begin(), m_entries.end(), number,
                            [](const CommentEntry& e, int32_t n) { return e.number < n; });
}

std::vector<CommentEntry>::const_iterator CDeviceCommentTable::LowerBound(int32_t number) const {
    return std::lower_bound(m_entries.begin(), m_entries.end(), number,
                            [](const CommentEntry& e, int32_t n) { return e.number < n; });
}

size_t CDeviceCommentTable::AppendText(std::string_view text) {
    const size_t offset = m_texts.size();
    const std::less<const char*> before;
    const char* begin = m_texts.data();
    if (!before(text.data(), begin) && before(text.data(), begin + m_texts.size())) {
        // A view of this table's own buffer would not survive its growth.
        m_texts.append(std::string(text));
    } else {
        m_texts.append(text);
    }
    return offset;
}

void CDeviceCommentTable::Discard(size_t bytes) {
    m_deadBytes += bytes;
    if (m_deadBytes > m_texts.size() - m_deadBytes) Compact();
}

void CDeviceCommentTable::Compact() {
    RebuildTexts(false);
}

void CDeviceCommentTable::RebuildTexts(bool convert) {
    std::string texts;
    texts.reserve(m_texts.size() - m_deadBytes);
    for (CommentEntry& entry : m_entries) {
        const size_t offset = texts.size();
        if (convert)
            texts += ConvertDisplayText(TextOf(entry), {TextPlaceKind::DeviceComment,
                                                        int64_t(classKey) << 32 | uint32_t(entry.number),
                                                        uint32_t(kMaxCommentBytes)});
        else
            texts.append(TextOf(entry));
        entry.offset = offset;
        entry.length = uint32_t(texts.size() - offset);
    }
    m_texts = std::move(texts);
    m_deadBytes = 0;
}

int32_t CDeviceCommentTable::SetText(int32_t number, std::string_view text) {
    if (text.empty()) {
        RemoveText(number);
        return 0;
    }
    text = text.substr(0, FitToByteLength(text, kMaxCommentBytes));
    const auto length = uint32_t(text.size());
    // Records arrive in number order from files and dialogs: appending is the
    // common case and needs no search.
    if (m_entries.empty() || m_entries.back().number < number) {
        const size_t offset = AppendText(text);
        m_entries.push_back({number, length, offset});
        return 1;
    }
    auto it = LowerBound(number);
    if (it == m_entries.end() || it->number != number) {
        const size_t offset = AppendText(text);
        m_entries.insert(it, {number, length, offset});
        return 1;
    }
    const uint32_t old = it->length;
    if (length <= old) {
        // The new text takes the old one's place; memmove since it may be a
        // view of that very text.
        std::memmove(m_texts.data() + it->offset, text.data(), length);
    } else {
        it->offset = AppendText(text);
    }
    it->length = length;
    Discard(length <= old ? old - length : old);
    return 1;
}

std::string_view CDeviceCommentTable::FindText(int32_t number) const {
    auto it = LowerBound(number);
    return it != m_entries.end() && it->number == number ? TextOf(*it) : std::string_view();
}

void CDeviceCommentTable::ConvertTexts() {
    RebuildTexts(true);
}

std::string CDeviceCommentTable::GetText(int32_t number) const {
    return std::string(FindText(number));
}

void CDeviceCommentTable::RemoveText(int32_t number) {
    auto it = LowerBound(number);
    if (it == m_entries.end() || it->number != number) return;
    const uint32_t length = it->length;
    m_entries.erase(it);
    Discard(length);
}

bool CDeviceCommentTable::Write(CFile& file) const {
    char header[8];
    PutInt32At(header, int32_t(m_entries.size()));
    PutInt32At(header + 4, classKey);
    file.Write(header, sizeof header);
    std::array<char, kCommentRecordSize> record{};
    for (const CommentEntry& entry : m_entries) {
        PutInt32At(record.data(), entry.number);
        const std::string_view text = TextOf(entry);
        // The writer hands the comments over encoded: no double-byte
        // character is cut.
        const size_t length = FitToByteLength(text, kMaxCommentBytes);
        std::memcpy(record.data() + 4, text.data(), length);
        // Clear what a longer text before this one left behind.
        std::memset(record.data() + 4 + length, 0, kCommentRecordSize - 4 - length);
        file.Write(record.data(), kCommentRecordSize);
    }
    return !file.HasWriteError();
}

bool CDeviceCommentTable::Read(BinaryReader& reader) {
    int32_t count = 0;
    int32_t key = 0;
    if (!reader.ReadInt32(count) || !reader.ReadInt32(key)) return false;
    if (count < 0) count = 0;
    CFile& file = reader.File();
    if (int64_t(count) * kCommentRecordSize > file.GetLength() - file.GetPosition()) {
        reader.Fail("comment table: entry count " + std::to_string(count) + " exceeds the file");
        return false;
    }
    // Every record in file order, its text appended to one buffer; the table
    // is changed only once all were read.
    std::vector<CommentEntry> records;
    records.reserve(size_t(count));
    std::string texts;
    texts.reserve(size_t(count) * kTypicalCommentBytes);
    const int64_t taken = ForEachFileRecord(file, count, kCommentRecordSize, [&](const char* record) {
        const char* text = record + 4;
        const size_t length = strnlen(text, kCommentRecordSize - 4);
        records.push_back({Int32At(record), uint32_t(length), texts.size()});
        texts.append(text, length);
        return true;
    });
    if (taken < count) {
        reader.Fail("the file ends early");
        return false;
    }
    classKey = key;
    if (!m_entries.empty()) {
        for (const CommentEntry& r : records)
            SetText(r.number, std::string_view(texts).substr(r.offset, r.length));
        return true;
    }
    // Setting the records one by one in file order leaves, for each number,
    // the text of its last record (none when that one is empty). Sorting
    // them by number, file order kept among equals, gives the same table
    // without moving entries around for every record out of order; the
    // entries kept are then moved to the front.
    const auto byNumber = [](const CommentEntry& a, const CommentEntry& b) { return a.number < b.number; };
    if (!std::is_sorted(records.begin(), records.end(), byNumber))
        std::stable_sort(records.begin(), records.end(), byNumber);
    size_t kept = 0;
    size_t live = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i + 1 < records.size() && records[i + 1].number == records[i].number) continue;
        CommentEntry entry = records[i];
        if (entry.length == 0) continue;
        // A text fills at most its field less the terminator.
        entry.length = uint32_t(
            FitToByteLength(std::string_view(texts).substr(entry.offset, entry.length), kMaxCommentBytes));
        records[kept++] = entry;
        live += entry.length;
    }
    records.resize(kept);
    m_entries = std::move(records);
    m_texts = std::move(texts);
    m_deadBytes = m_texts.size() - live;
    if (m_deadBytes > live)
        Compact();
    else if (m_texts.capacity() / 2 > m_texts.size())
        m_texts.shrink_to_fit(); // the texts were shorter than reserved for
    return true;
}

} // namespace qv
