/*
 * Turns a table's device range into the frames that carry it, and converts its header to and from
 * the controller's 16 bytes. AreasOf gives a kind its address areas; ElementTablePieces clips the
 * range to each area and cuts what is left by frame size. The cutting does not check the family's
 * device limits, so a caller that needs them asks IsElementTableRangeValid separately.
 */
#include "link/ElementMemoryMap.h"

#include "core/controller/ModelFamilies.h"
#include "link/ControllerTextBytes.h"
#include "link/ElementMemoryFrames.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kRegistersPerFrame = 50;
constexpr int32_t kDoublesPerFrame = 25;
constexpr int32_t kSmallFamilyCoils = 800;

// These families take the low M or S area in a single frame. The others get at most 800 coils a
// frame there, so M0 to M1535 goes as 800 and then 736 coils.
bool CarriesWholeLowPart(int32_t family) {
    return family == ModelMode::Base || family == ModelMode::M7319 || family == ModelMode::MV300;
}

// One area of the map: devices from..to (inclusive) at base + step * n.
struct Area {
    int32_t from;
    int32_t to;
    int32_t base;
    bool coils;
    bool doubleWord;
    int32_t perFrame;
};

// The areas of a kind stand in ascending device order, which gives the pieces theirs. kAll leaves
// the last area open upwards.
std::vector<Area> AreasOf(int32_t kind, int32_t family) {
    const int32_t lowCoils = CarriesWholeLowPart(family) ? 1536 : kSmallFamilyCoils;
    constexpr int32_t kAll = 0x7FFFFFFF;
    switch (kind) {
    case ValueTableKind::D:
        return {{0, kAll, 0x4338, false, false, kRegistersPerFrame}};
    case ValueTableKind::T:
        return {{0, kAll, 0x4000, false, false, kRegistersPerFrame}};
    case ValueTableKind::C16:
        return {{0, kAll, 0x4200, false, false, kRegistersPerFrame}};
    case ValueTableKind::W:
        return {{0, kAll, 0x8000, false, false, kRegistersPerFrame}};
    // The second base is lowered by 512 because the step counts from device 0: 0x65D0 + 2 * 256 is
    // 0x67D0.
    case ValueTableKind::C32:
        // 0x4138 + 2n below 256; 0x67D0 + 2(n - 256) from 256.
        return {{0, 255, 0x4138, false, true, kDoublesPerFrame},
                {256, kAll, 0x67D0 - 2 * 256, false, true, kDoublesPerFrame}};
    // The upper base is added to the whole device number, not to its distance from 1536, so M1536
    // lies at 0x1700 + 0x0600 = 0x1D00.
    case ValueTableKind::M:
        return {{0, 1535, 0x0200, true, false, lowCoils}, {1536, kAll, 0x1700, true, false, kMaxFrameCoils}};
    case ValueTableKind::S:
        return {{0, 1023, 0x0800, true, false, CarriesWholeLowPart(family) ? 1024 : kSmallFamilyCoils},
                {1024, kAll, 0x0D00, true, false, kMaxFrameCoils}};
    default:
        return {};
    }
}

} // namespace

std::vector<ElementPiece> ElementTablePieces(int32_t kind, int32_t first, int32_t last, int32_t family) {
    std::vector<ElementPiece> pieces;
    if (first < 0 || last < first) return pieces;
    for (const Area& area : AreasOf(kind, family)) {
        const int32_t from = std::max(first, area.from);
        const int32_t to = std::min(last, area.to);
        // An area outside the range has from > to and yields nothing. On MV300, M1500 to M1600
        // gives 36 coils at 0x07DC with firstValue 0, then 65 coils at 0x1D00 with firstValue 36.
        for (int32_t n = from; n <= to; n += area.perFrame) {
            ElementPiece piece;
            piece.coils = area.coils;
            piece.doubleWord = area.doubleWord;
            piece.address = uint16_t(area.base + (area.doubleWord ? 2 * n : n));
            piece.firstValue = n - first;
            piece.devices = std::min(area.perFrame, to - n + 1);
            pieces.push_back(piece);
        }
    }
    return pieces;
}

ElementTableHeader EncodeElementTableHeader(const DeviceValueTable& table, CodePage cp) {
    ElementTableHeader header{};
    header[0] = uint8_t(table.kind);
    // Only the low 16 bits of a device number travel; 1536 goes as 0x06, 0x00.
    header[1] = uint8_t(table.firstDevice >> 8);
    header[2] = uint8_t(table.firstDevice);
    header[3] = uint8_t(table.lastDevice >> 8);
    header[4] = uint8_t(table.lastDevice);
    // Never half a double-byte character at the end of the name.
    const std::string name = ControllerBytesOf(table.name, cp);
    const CodePageBytesScope bytes(cp);
    const size_t nameBytes = FitToByteLength(name, kElementTableNameBytes);
    std::copy_n(name.begin(), nameBytes, header.begin() + 5);
    return header;
}

DeviceValueTable DecodeElementTableHeader(const ElementTableHeader& header) {
    DeviceValueTable table;
    table.kind = header[0];
    table.firstDevice = header[1] << 8 | header[2];
    table.lastDevice = header[3] << 8 | header[4];
    const auto name = header.begin() + 5;
    // A name that fills its ten bytes has no zero; the search then ends at the tenth byte and the
    // whole field is taken.
    table.name.assign(name, std::find(name, name + kElementTableNameBytes, uint8_t(0)));
    return table;
}

bool IsElementTableRangeValid(int32_t family, const DeviceRanges& r, int32_t kind, int32_t first,
                              int32_t last) {
    if (first < 0 || last < 0 || last < first) return false;
    const bool small = family == ModelMode::QH || family == ModelMode::VB8;
    const bool large = family == ModelMode::MV200 || family == ModelMode::MV300;
    switch (kind) {
    case ValueTableKind::D:
        return last <= (small ? 511 : large ? r.dMax : 7999);
    case ValueTableKind::T:
        // Two separate bands: T30 to T200 fails both tests, because a table may not cross the
        // numbers between them.
        if (small) return last <= 39 || (first >= 196 && last <= 255);
        return last <= (large ? r.tSecondMax : 511);
    case ValueTableKind::C16:
        return last <= (small ? 99 : large ? r.cFirstMax : 199);
    case ValueTableKind::C32:
        if (small) return first >= 220 && last <= 255;
        if (large) return first >= r.cSecondMin && last <= r.cMax;
        return first >= 200 && last <= 255;
    case ValueTableKind::M:
        return last <= (small ? 1535 : large ? r.mMax : 7679);
    case ValueTableKind::S:
        return last <= (small ? 1023 : large ? r.sMax : 4095);
    case ValueTableKind::W:
        return family == ModelMode::MV300 && last <= r.wMax;
    // An unknown kind passes once its range is in order, but ElementTablePieces has no areas for
    // it and gives no frames.
    default:
        return true;
    }
}

} // namespace qv
