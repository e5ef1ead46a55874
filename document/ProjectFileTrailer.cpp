/*
 * Appends a block of bytes to a file's own content and recovers it. Reading works backwards from
 * the end: the mark is checked first, the length then locates the bytes, and they are handed out
 * only if their CRC matches. The token functions deal with the content alone, a code page number
 * followed by the serialized table, and leave framing to the caller.
 */
#include "document/ProjectFileTrailer.h"

#include "core/file/Crc16.h"
#include "document/ProjectFileLayout.h"
#include "platform/File.h"

#include <cstdint>

namespace qv {

namespace {

// The frame after the bytes: their length (4 bytes), their CRC-16 (2) and
// the mark (8), all little-endian.
constexpr std::string_view kTrailerMark = "QVTRAIL1";
constexpr size_t kFrameBytes = 4 + 2 + kTrailerMark.size();

uint16_t TrailerCrc(std::string_view bytes) {
    return Crc16Modbus(bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

} // namespace

std::string FramedTrailer(std::string_view bytes) {
    std::string out(bytes);
    const auto length = uint32_t(bytes.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char(uint8_t(length >> shift)));
    const uint16_t crc = TrailerCrc(bytes);
    out.push_back(char(uint8_t(crc)));
    out.push_back(char(uint8_t(crc >> 8)));
    out.append(kTrailerMark);
    return out;
}

FileTrailer ReadFileTrailer(const std::string& path) {
    std::string file;
    if (!ReadWholeFile(path, file)) return {};
    return TrailerOf(file);
}

FileTrailer TrailerOf(std::string_view all) {
    FileTrailer trailer;
    trailer.from = all.size();
    // A file whose header says it carries bytes at its end and that lacks
    // them was cut short.
    const bool announced =
        all.size() > project_file::kTrailerMarkAt && all[project_file::kTrailerMarkAt] == 'T';
    // The size test comes first because on a shorter input the offset could wrap and substr would
    // throw.
    if (all.size() < kFrameBytes || all.substr(all.size() - kTrailerMark.size()) != kTrailerMark) {
        if (announced) trailer.state = FileTrailer::State::Damaged;
        return trailer;
    }
    // The mark is present, so an early return below reports damage, with no bytes and from still
    // at the file's size.
    trailer.state = FileTrailer::State::Damaged;
    const std::string_view frame = all.substr(all.size() - kFrameBytes);
    uint32_t length = 0;
    for (int k = 3; k >= 0; --k)
        length = length << 8 | uint8_t(frame[size_t(k)]);
    const auto crc = uint16_t(uint8_t(frame[4]) | uint8_t(frame[5]) << 8);
    // Checked before the subtraction below, which would wrap for a length larger than what
    // precedes the frame.
    if (length > all.size() - kFrameBytes) return trailer;
    const std::string_view bytes = all.substr(all.size() - kFrameBytes - length, length);
    if (TrailerCrc(bytes) != crc) return trailer;
    trailer.state = FileTrailer::State::Read;
    trailer.bytes.assign(bytes);
    // With 100 bytes in all and a length of 20, the 14-byte frame starts at 86 and from becomes
    // 66.
    trailer.from = all.size() - kFrameBytes - length;
    return trailer;
}

std::string TextTokensTrailer(CodePage cp, const TextTokenTable& table) {
    const auto number = uint16_t(cp);
    std::string bytes = "CP";
    bytes.push_back(char(uint8_t(number)));
    bytes.push_back(char(uint8_t(number >> 8)));
    return bytes + table.Serialized();
}

std::optional<TextTokensCopy> ReadTextTokensTrailer(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 2) != "CP") return std::nullopt;
    const int number = uint8_t(bytes[2]) | uint8_t(bytes[3]) << 8;
    // Rejects other numbers before the cast to CodePage below.
    if (number != int(CodePage::Gbk936) && number != int(CodePage::Big5_950)) return std::nullopt;
    std::optional<TextTokenTable> table = TextTokenTable::FromSerialized(bytes.substr(4));
    if (!table) return std::nullopt;
    return TextTokensCopy{CodePage(number), std::move(*table)};
}

} // namespace qv
