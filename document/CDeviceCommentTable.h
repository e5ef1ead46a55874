#pragma once
// The comments of one device class: entries ordered by ascending device
// number, one per number, none with an empty text. Finding and inserting use
// binary search, so reading a table of thousands of devices stays linear in
// its size when the file holds them in order. The texts lie in one buffer of
// the table, so reading a table allocates per table, not per text; the bytes
// of replaced and removed texts stay there until they outweigh the live ones,
// and the buffer is then compacted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class BinaryReader;
class CFile;

// A stored text fits the 2,000-byte field of its record with the terminator.
inline constexpr size_t kMaxCommentBytes = 1999;
inline constexpr uint32_t kCommentRecordSize = 2004;
// The comment dialogs' edit fields take at most this many bytes of a comment
// (counted in the code page, 25 double-byte characters), and the comment
// import keeps as many, so that what the export writes imports back whole.
inline constexpr size_t kMaxTypedCommentBytes = 50;

// One comment: its device number and where its text lies in the table's
// buffer (read it with CDeviceCommentTable::TextOf).
struct CommentEntry {
    int32_t number = 0;
    uint32_t length = 0;
    size_t offset = 0;
};

class CDeviceCommentTable {
public:
    explicit CDeviceCommentTable(int32_t key) : classKey(key) {}
    virtual ~CDeviceCommentTable() = default;
    CDeviceCommentTable(const CDeviceCommentTable&) = default;
    CDeviceCommentTable& operator=(const CDeviceCommentTable&) = default;
    CDeviceCommentTable(CDeviceCommentTable&&) = default;
    CDeviceCommentTable& operator=(CDeviceCommentTable&&) = default;

    // An empty text removes the number's entry and returns 0; otherwise the
    // entry is set (added in number order or replaced) and 1 returned. A
    // text over 1,999 bytes is cut there, never inside a double-byte
    // character, since its record could not hold more. The text may be a
    // view of this table's own buffer.
    int32_t SetText(int32_t number, std::string_view text);
    // The text of the number; empty when none.
    std::string GetText(int32_t number) const;
    // The stored text without a copy; empty when none. The view is valid
    // only until the next change of the table.
    std::string_view FindText(int32_t number) const;
    void RemoveText(int32_t number);
    // Passes every text through the display-text conversion.
    void ConvertTexts();

    // The entries in number order; where their texts lie holds only until
    // the next change of the table.
    const std::vector<CommentEntry>& Entries() const { return m_entries; }
    // The text of one of this table's entries; valid until the next change.
    std::string_view TextOf(const CommentEntry& entry) const {
        return std::string_view(m_texts).substr(entry.offset, entry.length);
    }

    // Table record: entry count, class key (one 8-byte header), then one
    // 2,004-byte record per entry in number order, the text zero-filled.
    bool Write(CFile& file) const;
    // Reads one table record into this (empty) table, the key included.
    // Records go through SetText: later duplicates win, empty texts add
    // nothing. A count larger than the bytes left or a record cut off fails
    // the reader and leaves the table as it was.
    bool Read(BinaryReader& reader);

    // Bytes the text buffer holds, those of replaced and removed texts
    // included until it is compacted.
    size_t BufferBytes() const { return m_texts.size(); }

    int32_t classKey;

private:
    // The first entry whose number is not below 'number'.
    std::vector<CommentEntry>::iterator LowerBound(int32_t number);
    std::vector<CommentEntry>::const_iterator LowerBound(int32_t number) const;
    // Appends the text to the buffer and returns where it starts.
    size_t AppendText(std::string_view text);
    // Counts bytes no entry uses any more and compacts the buffer once they
    // outweigh the live ones.
    void Discard(size_t bytes);
    void Compact();
    // Lays the entries' texts out afresh in entry order, each passed through
    // the display-text conversion with its place when 'convert' is set; the
    // bytes no entry uses are dropped.
    void RebuildTexts(bool convert);

    std::vector<CommentEntry> m_entries;
    // The texts of the entries, in no particular order, with the bytes of
    // replaced or removed texts between them.
    std::string m_texts;
    size_t m_deadBytes = 0;
};

} // namespace qv
