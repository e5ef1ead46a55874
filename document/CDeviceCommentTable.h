#pragma once
// The comments of one device class: entries ordered by ascending device
// number, one per number, none with an empty text. Finding and inserting use
// binary search, so reading a table of thousands of devices stays linear in
// its size when the file holds them in order.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class BinaryReader;
class CFile;

// A stored text fits the 2,000-byte field of its record with the terminator.
inline constexpr size_t kMaxCommentBytes = 1999;
inline constexpr uint32_t kCommentRecordSize = 2004;

struct CommentEntry {
    int32_t number = 0;
    std::string text;

    bool operator==(const CommentEntry&) const = default;
};

class CDeviceCommentTable {
public:
    explicit CDeviceCommentTable(int32_t key) : classKey(key) {}
    virtual ~CDeviceCommentTable() = default;

    // An empty text removes the number's entry and returns 0; otherwise the
    // entry is set (added in number order or replaced) and 1 returned. A
    // text over 1,999 bytes is cut there, never inside a double-byte
    // character, since its record could not hold more.
    int32_t SetText(int32_t number, std::string text);
    // The text of the number; empty when none.
    std::string GetText(int32_t number) const;
    // The stored text or null, without a copy.
    const std::string* FindText(int32_t number) const;
    void RemoveText(int32_t number);
    // Passes every text through the display-text conversion.
    void ConvertTexts();

    // Table record: entry count, class key (one 8-byte header), then one
    // 2,004-byte record per entry in number order, the text zero-filled.
    bool Write(CFile& file) const;
    // Reads one table record into this (empty) table, the key included.
    // Records go through SetText: later duplicates win, empty texts add
    // nothing. A count larger than the bytes left or a record cut off fails
    // the reader and leaves the table as it was.
    bool Read(BinaryReader& reader);

    int32_t classKey;
    std::vector<CommentEntry> entries;

private:
    // The first entry whose number is not below 'number'.
    std::vector<CommentEntry>::iterator LowerBound(int32_t number);
    std::vector<CommentEntry>::const_iterator LowerBound(int32_t number) const;
};

} // namespace qv
