#pragma once
// All comments of one store (the project's comments, or the notes on the
// special devices): one table per device class, in the order added. A device
// text splits into the class key of its first character and the number its
// remaining digits give read as decimal, so X017 and X17 share one comment.
#include "core/devices/DeviceCommentSource.h"
#include "document/CDeviceCommentTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class BinaryReader;
class CFile;

// Class keys of the device letters; key 11 has no letter (the P-label alias
// table of the controller transfers), and any other character is its own key.
namespace CommentClass {
enum : int32_t {
    X = 0,
    Y = 1,
    M = 2,
    S = 3,
    T = 4,
    C = 5,
    D = 6,
    P = 7,
    I = 8,
    Z = 9,
    V = 10,
    Aliases = 11,
    W = 12
};
}

// True when the text holds no letter A-Z or a-z.
bool IsNumberText(const std::string& text);

class CDeviceCommentStore : public DeviceCommentSource {
public:
    CDeviceCommentStore() = default;
    ~CDeviceCommentStore() override = default;
    CDeviceCommentStore(const CDeviceCommentStore&) = delete;
    CDeviceCommentStore& operator=(const CDeviceCommentStore&) = delete;
    CDeviceCommentStore(CDeviceCommentStore&&) = default;
    CDeviceCommentStore& operator=(CDeviceCommentStore&&) = default;

    static int32_t ClassKeyOfLetter(char letter);
    // The class key of one of the twelve device letters, -1 for any other.
    static int32_t KnownClassKeyOfLetter(char letter);

    // 0 for an empty device text or one of class I; otherwise sets (or, with
    // an empty text, removes) the comment and returns 1.
    int32_t SetComment(const std::string& device, const std::string& text);
    // Empty when the class has no table, the text after the letter holds a
    // letter, or the number has no comment.
    std::string GetComment(const std::string& device) const override;
    // Always 1; an empty device text removes nothing.
    int32_t RemoveComment(const std::string& device);
    // 0 for class key 8; otherwise as SetComment.
    int32_t SetCommentByKey(int32_t classKey, int32_t number, const std::string& text);

    // The first table with the key; null when none.
    CDeviceCommentTable* FindTable(int32_t classKey) const;
    // Appends a new empty table without looking for an existing one.
    CDeviceCommentTable* AddTable(int32_t classKey);
    void Clear() { m_tables.clear(); }
    // Takes the first table of key 11 out; 1 also when there is none.
    int32_t ClearTable11();
    void ConvertAllTexts();

    const std::vector<std::unique_ptr<CDeviceCommentTable>>& Tables() const { return m_tables; }

    // The device comment block: table count, then every table in store order.
    bool Write(CFile& file) const;
    // Appends the block's tables to the store. A count larger than the
    // bytes left, or a table cut off, fails the reader; the store keeps what
    // it held before the call.
    bool Read(BinaryReader& reader);

private:
    CDeviceCommentTable* FindOrAddTable(int32_t classKey);

    std::vector<std::unique_ptr<CDeviceCommentTable>> m_tables;
};

// The number of a device text as the comment stores read it: the decimal
// digits after the first character, the way atoi reads them.
int32_t DeviceNumberOf(const std::string& device);

} // namespace qv
