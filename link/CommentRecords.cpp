/*
 * Converts between the comment store and the fixed-size records exchanged with the controller. On
 * the way out, aliases are merged into a copy of their table, each entry passes the range filter,
 * and the kept ones are appended to one byte vector. On the way back, single records are parsed
 * into fields, and the aliases are later split off from a store filled with them. Frame sizes for
 * both directions are also decided here, by model family.
 */
#include "link/CommentRecords.h"

#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "platform/CodePage.h"

#include <cstring>
#include <string_view>

namespace qv {

namespace {

bool IsSmallFamily(int32_t family) {
    return family == ModelMode::QH || family == ModelMode::VB8 || family == ModelMode::MV200;
}

// Within the class's range: not in the hole between its two parts and not
// above its top.
bool OutsideHole(int32_t n, int32_t holeLow, int32_t holeHigh, int32_t top) {
    // Both borders of the hole are valid numbers. With holeLow 99, holeHigh 200 and top 299, the
    // numbers 99 and 200 pass, while 150 and 300 do not.
    return !(n > holeLow && n < holeHigh) && n <= top;
}

void AppendRecord(CommentRecords& out, int32_t classKey, int32_t number, std::string_view text) {
    uint8_t record[kCommentRecordBytes] = {};
    record[0] = uint8_t(classKey);
    // The number goes high byte first: 300 is stored as 0x01, 0x2C.
    record[1] = uint8_t((number >> 8) & 0xFF);
    record[2] = uint8_t(number & 0xFF);
    const size_t kept = FitToByteLength(text, kCommentRecordTextBytes);
    if (kept < text.size()) out.textCut = true;
    // At most 16 bytes land at offsets 3 to 18, so the last byte keeps its initial zero, which
    // ParseCommentRecord requires.
    std::memcpy(record + 3, text.data(), kept);
    out.bytes.insert(out.bytes.end(), record, record + kCommentRecordBytes);
    ++out.count;
}

void AppendTable(CommentRecords& out, const CDeviceCommentTable& table, const CommentRangeFilter& filter) {
    for (const CommentEntry& e : table.Entries())
        if (filter.Keeps(table.classKey, e.number))
            AppendRecord(out, table.classKey, e.number, table.TextOf(e));
}

} // namespace

bool CommentRangeFilter::Keeps(int32_t classKey, int32_t number) const {
    const DeviceRanges& r = ranges;
    const int32_t n = number;
    switch (classKey) {
    case CommentClass::M:
        return OutsideHole(n, r.mFirstMax, r.mSecondMin, r.mMax);
    case CommentClass::C:
        return OutsideHole(n, r.cFirstMax, r.cSecondMin, r.cMax);
    case CommentClass::D:
        return OutsideHole(n, r.dFirstMax, r.dSecondMin, r.dMax);
    case CommentClass::T:
        // Only the small families have a second timer range; elsewhere its
        // fields hold whatever an earlier family left and must not count.
        if (r.tSecondMin > r.tFirstMax) return OutsideHole(n, r.tFirstMax, r.tSecondMin, r.tSecondMax);
        return n <= r.tFirstMax;
    case CommentClass::S:
        return n <= r.sMax;
    case CommentClass::W:
        if (IsSmallFamily(family)) return false;
        // At version 22 these two families lose every W comment; from 23 on only wMax limits them.
        if ((family == ModelMode::Base || family == ModelMode::M7319) && version < 23) return false;
        return n <= r.wMax;
    default:
        // Classes without a case of their own, the aliases among them, have no limit here.
        return true;
    }
}

CommentRangeFilter CommentFilterOfFamily(int32_t family, int32_t version) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    return {model.Ranges(), family, version};
}

CommentRecords BuildCommentRecords(const CDeviceCommentStore& store, const std::vector<PLabelAlias>& aliases,
                                   const CommentRangeFilter& filter, CodePage cp) {
    // Must stay alive until the last record is appended, because texts are cut by the lead bytes
    // of cp.
    const CodePageBytesScope bytes(cp);
    // The aliases join the key-11 table the way setting them in the store
    // would, without touching the store the editors read.
    const CDeviceCommentTable* storeAliases = store.FindTable(CommentClass::Aliases);
    CDeviceCommentTable aliasTable =
        storeAliases ? *storeAliases : CDeviceCommentTable(CommentClass::Aliases);
    for (const PLabelAlias& a : aliases)
        if (!a.alias.empty()) aliasTable.SetText(a.label, a.alias);

    CommentRecords out;
    // Comparing addresses rather than keys replaces only the first key-11 table with the merged
    // copy, at the same place in the order.
    for (const auto& table : store.Tables())
        AppendTable(out, table.get() == storeAliases ? aliasTable : *table, filter);
    if (!storeAliases) AppendTable(out, aliasTable, filter);
    return out;
}

// The caller provides 20 readable bytes. When the result is false, fields is left unchanged.
bool ParseCommentRecord(const uint8_t* record, CommentRecordFields& fields) {
    if (record[kCommentRecordBytes - 1] != 0) return false;
    fields.classKey = record[0];
    fields.number = record[1] << 8 | record[2];
    const char* text = reinterpret_cast<const char*>(record + 3);
    // A text that fills its 16 bytes has no zero within them, so the length is limited as well as
    // ended by a zero.
    fields.text.assign(text, strnlen(text, kCommentRecordTextBytes));
    return true;
}

int32_t CommentRecordsPerWrite(int32_t family) {
    // At ten words per record, this is 120 or 50 words in a frame.
    return family == ModelMode::Base || family == ModelMode::M7319 ? 12 : 5;
}

int32_t CommentRecordsPerRead(int32_t family) {
    return family == ModelMode::Base || family == ModelMode::M7319 ? 12 : 6;
}

void TakeAliasesFromStore(CDeviceCommentStore& store, std::vector<PLabelAlias>& aliases) {
    aliases.clear();
    if (const CDeviceCommentTable* table = store.FindTable(CommentClass::Aliases))
        for (const CommentEntry& e : table->Entries())
            aliases.push_back({e.number, std::string(table->TextOf(e))});
    // Comes last because the table read above belongs to the store; the texts have been copied
    // into aliases by then.
    store.ClearTable11();
}

} // namespace qv
