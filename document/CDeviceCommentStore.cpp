/*
 * Keeps device comments in a list of tables and passes each call on to the table that fits. A
 * device text is turned into a class key and a number, and the key picks the table through
 * FindTable. That takes the first match, so the list's order decides when AddTable or Read has
 * added a key twice. Read and Write move the whole list from and to a file, each table handling
 * its own record.
 */
#include "document/CDeviceCommentStore.h"

#include "platform/BinaryIO.h"

#include <algorithm>

namespace qv {

namespace {

// The smallest table record: its 8-byte header.
constexpr int64_t kTableHeaderSize = 8;

int32_t ReadAsAtoi(const std::string& text, size_t from) {
    size_t i = from;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0; // wraps as the 32-bit original did
    // Stops at the first character that is no digit, so 100V1 gives 100, and a text without digits
    // gives 0. Unsigned arithmetic makes overflow wrap: 4294967297 gives 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return int32_t(negative ? 0u - value : value);
}

} // namespace

bool IsNumberText(const std::string& text) {
    // Digits, signs and an empty text all pass; only letters are refused.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

int32_t DeviceNumberOf(const std::string& device) {
    return ReadAsAtoi(device, 1);
}

int32_t CDeviceCommentStore::KnownClassKeyOfLetter(char letter) {
    switch (letter) {
    case 'X':
        return CommentClass::X;
    case 'Y':
        return CommentClass::Y;
    case 'M':
        return CommentClass::M;
    case 'S':
        return CommentClass::S;
    case 'T':
        return CommentClass::T;
    case 'C':
        return CommentClass::C;
    case 'D':
        return CommentClass::D;
    case 'P':
        return CommentClass::P;
    case 'I':
        return CommentClass::I;
    case 'Z':
        return CommentClass::Z;
    case 'V':
        return CommentClass::V;
    case 'W':
        return CommentClass::W;
    default:
        return -1;
    }
}

int32_t CDeviceCommentStore::ClassKeyOfLetter(char letter) {
    const int32_t key = KnownClassKeyOfLetter(letter);
    // The cast keeps characters above 127 from turning negative. R becomes 82, well clear of the
    // keys 0 to 12.
    return key >= 0 ? key : int32_t(static_cast<unsigned char>(letter));
}

CDeviceCommentTable* CDeviceCommentStore::FindTable(int32_t classKey) const {
    for (const auto& table : m_tables)
        if (table->classKey == classKey) return table.get();
    return nullptr;
}

CDeviceCommentTable* CDeviceCommentStore::AddTable(int32_t classKey) {
    // Tables are held by pointer, so one handed out earlier stays valid while the list grows.
    m_tables.push_back(std::make_unique<CDeviceCommentTable>(classKey));
    return m_tables.back().get();
}

CDeviceCommentTable* CDeviceCommentStore::FindOrAddTable(int32_t classKey) {
    CDeviceCommentTable* table = FindTable(classKey);
    return table ? table : AddTable(classKey);
}

int32_t CDeviceCommentStore::SetComment(const std::string& device, const std::string& text) {
    if (device.empty() || device[0] == 'I') return 0;
    FindOrAddTable(ClassKeyOfLetter(device[0]))->SetText(DeviceNumberOf(device), text);
    return 1;
}

std::string CDeviceCommentStore::GetComment(const std::string& device) const {
    if (device.empty()) return {};
    const CDeviceCommentTable* table = FindTable(ClassKeyOfLetter(device[0]));
    // Without the letter test D100V1 would read as number 100 and return the comment of D100.
    if (!table || !IsNumberText(device.substr(1))) return {};
    return table->GetText(DeviceNumberOf(device));
}

int32_t CDeviceCommentStore::RemoveComment(const std::string& device) {
    if (device.empty()) return 1;
    if (CDeviceCommentTable* table = FindTable(ClassKeyOfLetter(device[0])))
        table->RemoveText(DeviceNumberOf(device));
    return 1;
}

int32_t CDeviceCommentStore::SetCommentByKey(int32_t classKey, int32_t number, const std::string& text) {
    if (classKey == CommentClass::I) return 0;
    FindOrAddTable(classKey)->SetText(number, text);
    return 1;
}

int32_t CDeviceCommentStore::ClearTable11() {
    auto it = std::find_if(m_tables.begin(), m_tables.end(),
                           [](const auto& t) { return t->classKey == CommentClass::Aliases; });
    if (it != m_tables.end()) m_tables.erase(it);
    return 1;
}

void CDeviceCommentStore::ConvertAllTexts() {
    for (const auto& table : m_tables)
        table->ConvertTexts();
}

bool CDeviceCommentStore::Write(CFile& file) const {
    BinaryWriter writer(file);
    writer.WriteInt32(int32_t(m_tables.size()));
    for (const auto& table : m_tables)
        if (!table->Write(file)) return false;
    return writer.Ok();
}

bool CDeviceCommentStore::Read(BinaryReader& reader) {
    int32_t count = 0;
    if (!reader.ReadInt32(count)) return false;
    CFile& file = reader.File();
    const int64_t left = file.GetLength() - file.GetPosition();
    // Each table takes at least its header, so a count of 1000 needs 8000 bytes. The product is
    // formed in 64 bits because a damaged count could overflow 32. A negative count reads no
    // tables and succeeds.
    if (count > 0 && int64_t(count) * kTableHeaderSize > left) {
        reader.Fail("comment block: table count " + std::to_string(count) + " exceeds the file");
        return false;
    }
    std::vector<std::unique_ptr<CDeviceCommentTable>> read;
    for (int32_t i = 0; i < count; ++i) {
        // Key 0 only fills the place until table->Read sets the key found in the file.
        auto table = std::make_unique<CDeviceCommentTable>(0);
        if (!table->Read(reader)) return false;
        read.push_back(std::move(table));
    }
    // The tables move over only after the last one was read, so an early return above drops the
    // local list alone.
    for (auto& table : read)
        m_tables.push_back(std::move(table));
    return true;
}

} // namespace qv
