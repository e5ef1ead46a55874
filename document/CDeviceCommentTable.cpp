#include "document/CDeviceCommentTable.h"

#include "core/statement/StatementText.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/FileRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

namespace {

void PutInt32(char* at, int32_t value) {
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        at[i] = char(uint8_t(u >> (8 * i)));
}

} // namespace

std::vector<CommentEntry>::iterator CDeviceCommentTable::LowerBound(int32_t number) {
    return std::lower_bound(entries.begin(), entries.end(), number,
                            [](const CommentEntry& e, int32_t n) { return e.number < n; });
}

std::vector<CommentEntry>::const_iterator CDeviceCommentTable::LowerBound(int32_t number) const {
    return std::lower_bound(entries.begin(), entries.end(), number,
                            [](const CommentEntry& e, int32_t n) { return e.number < n; });
}

int32_t CDeviceCommentTable::SetText(int32_t number, std::string text) {
    if (text.empty()) {
        RemoveText(number);
        return 0;
    }
    text.resize(FitToByteLength(text, kMaxCommentBytes));
    // Records arrive in number order from files and dialogs: appending is the
    // common case and needs no search.
    if (entries.empty() || entries.back().number < number) {
        entries.push_back({number, std::move(text)});
        return 1;
    }
    auto it = LowerBound(number);
    if (it != entries.end() && it->number == number)
        it->text = std::move(text);
    else
        entries.insert(it, {number, std::move(text)});
    return 1;
}

const std::string* CDeviceCommentTable::FindText(int32_t number) const {
    auto it = LowerBound(number);
    return it != entries.end() && it->number == number ? &it->text : nullptr;
}

void CDeviceCommentTable::ConvertTexts() {
    for (CommentEntry& entry : entries)
        entry.text = ConvertDisplayText(entry.text);
}

std::string CDeviceCommentTable::GetText(int32_t number) const {
    const std::string* text = FindText(number);
    return text ? *text : std::string();
}

void CDeviceCommentTable::RemoveText(int32_t number) {
    auto it = LowerBound(number);
    if (it != entries.end() && it->number == number) entries.erase(it);
}

bool CDeviceCommentTable::Write(CFile& file) const {
    char header[8];
    PutInt32(header, int32_t(entries.size()));
    PutInt32(header + 4, classKey);
    file.Write(header, sizeof header);
    std::array<char, kCommentRecordSize> record{};
    for (const CommentEntry& entry : entries) {
        PutInt32(record.data(), entry.number);
        const size_t length = std::min(entry.text.size(), kMaxCommentBytes);
        std::memcpy(record.data() + 4, entry.text.data(), length);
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
    // Every record in file order, straight into an empty table (the common
    // case) and into a list of its own otherwise; the table is built once
    // all were read.
    std::vector<CommentEntry> others;
    std::vector<CommentEntry>& read = entries.empty() ? entries : others;
    read.reserve(size_t(count));
    const int64_t taken = ForEachFileRecord(file, count, kCommentRecordSize, [&](const char* record) {
        read.push_back(
            {Int32At(record), std::string(record + 4, strnlen(record + 4, kCommentRecordSize - 4))});
        return true;
    });
    if (taken < count) {
        if (&read == &entries) entries.clear();
        reader.Fail("the file ends early");
        return false;
    }
    classKey = key;
    if (&read == &others) {
        for (CommentEntry& e : others)
            SetText(e.number, std::move(e.text));
        return true;
    }
    // Setting the records one by one in file order leaves, for each number,
    // the text of its last record (none when that one is empty). Sorting
    // them by number, file order kept among equals, gives the same table
    // without moving entries around for every record out of order; the
    // entries kept are then moved to the front.
    const auto byNumber = [](const CommentEntry& a, const CommentEntry& b) { return a.number < b.number; };
    if (!std::is_sorted(entries.begin(), entries.end(), byNumber))
        std::stable_sort(entries.begin(), entries.end(), byNumber);
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && entries[i + 1].number == entries[i].number) continue;
        if (entries[i].text.empty()) continue;
        // A text fills at most its field less the terminator.
        entries[i].text.resize(FitToByteLength(entries[i].text, kMaxCommentBytes));
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
    return true;
}

} // namespace qv
