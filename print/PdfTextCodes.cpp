/*
 * Replaces codes in the ToUnicode maps of a PDF held in memory, then corrects the byte offsets
 * that the changed map sizes shift. FixPdfTextCodes collects one edit for each map that changes,
 * reads the cross-reference table from the still unchanged bytes, and builds the result in a
 * second string. Positions refer to the old file until they are translated at the end. The
 * caller's string is replaced as the last step, so a failure on the way leaves it as it was.
 */
#include "print/PdfTextCodes.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace qv {
namespace {

// A ToUnicode map as the print engine writes it: its own stream, read as
// the PostScript CMap it is.
constexpr std::string_view kPdfMapStream = "stream\n/CIDInit /ProcSet findresource begin\n";
constexpr std::string_view kPdfMapLength = "<< /Length ";
constexpr std::string_view kPdfMapLengthEnd = " >>\n";
constexpr std::string_view kPdfStreamEnd = "\nendstream";
constexpr size_t kPdfXrefEntryBytes = 20;
constexpr size_t kPdfXrefOffsetDigits = 10;

// Bytes from (inclusive) to to (exclusive) of the old file give way to text, which may be longer
// or shorter.
struct PdfEdit {
    size_t from = 0;
    size_t to = 0;
    std::string text;
};

// Shifts value one hexadecimal place and adds the digit, so the caller must start from zero. Four
// digits fill the 16 bits exactly.
bool PdfHexDigit(char c, uint16_t& value) {
    if (c >= '0' && c <= '9') {
        value = uint16_t(value * 16 + (c - '0'));
    } else if (c >= 'A' && c <= 'F') {
        value = uint16_t(value * 16 + (c - 'A' + 10));
    } else if (c >= 'a' && c <= 'f') {
        value = uint16_t(value * 16 + (c - 'a' + 10));
    } else {
        return false;
    }
    return true;
}

// "<hhhh>" at pos: four hexadecimal digits, one 16-bit code.
bool ReadPdfCode(std::string_view line, size_t& pos, uint16_t& code) {
    // The length test comes first, since the code takes six characters with its brackets. pos
    // moves only when the whole code reads.
    if (pos + 6 > line.size() || line[pos] != '<' || line[pos + 5] != '>') return false;
    code = 0;
    for (size_t i = 1; i <= 4; ++i)
        if (!PdfHexDigit(line[pos + i], code)) return false;
    pos += 6;
    return true;
}

std::string PdfCodeText(uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "<%04X>", unsigned(code));
    return text;
}

// A single lookup: the replacement is not itself looked up again.
uint16_t FixedPdfCode(uint16_t code, const PdfTextCodeFixes& fixes) {
    const auto it = fixes.find(code);
    return it == fixes.end() ? code : it->second;
}

// One line of a bfrange section ("<first> <last> <code>", the codes running
// on from code, or "<first> <last> [<code> ...]") or of a bfchar section
// ("<cid> <code>"), rewritten; the line itself when no code changes; none
// when it does not read.
std::optional<std::string> FixPdfMapLine(std::string_view line, bool ranges, const PdfTextCodeFixes& fixes) {
    size_t pos = 0;
    uint16_t first = 0, last = 0;
    if (!ReadPdfCode(line, pos, first)) return std::nullopt;
    if (!ranges) {
        uint16_t code = 0;
        if (pos >= line.size() || line[pos++] != ' ' || !ReadPdfCode(line, pos, code) || pos != line.size())
            return std::nullopt;
        return PdfCodeText(first) + " " + PdfCodeText(FixedPdfCode(code, fixes));
    }
    // Refusing last < first keeps last - first from going negative in the counts below.
    if (pos >= line.size() || line[pos++] != ' ' || !ReadPdfCode(line, pos, last) || last < first ||
        pos >= line.size() || line[pos++] != ' ')
        return std::nullopt;
    std::vector<uint16_t> codes;
    if (pos < line.size() && line[pos] == '[') {
        ++pos;
        while (pos < line.size() && line[pos] == '<') {
            uint16_t code = 0;
            if (!ReadPdfCode(line, pos, code)) return std::nullopt;
            codes.push_back(code);
            while (pos < line.size() && line[pos] == ' ')
                ++pos;
        }
        // The bracket must end the line and hold one code for each glyph: <0003> to <0005> needs
        // three.
        if (pos + 1 != line.size() || line[pos] != ']' || codes.size() != size_t(last - first) + 1)
            return std::nullopt;
    } else {
        uint16_t code = 0;
        // The run must stay within 16 bits: three glyphs from <FFFE> would reach 0x10000, so the
        // line is refused.
        if (!ReadPdfCode(line, pos, code) || pos != line.size() || uint32_t(code) + (last - first) > 0xFFFF)
            return std::nullopt;
        // The counter is wider than the codes because a full run has last - first = 0xFFFF, which
        // a 16-bit k could never exceed.
        for (uint32_t k = 0; k <= uint32_t(last - first); ++k)
            codes.push_back(uint16_t(code + k));
    }
    bool changed = false;
    for (uint16_t& code : codes) {
        const uint16_t fixed = FixedPdfCode(code, fixes);
        changed = changed || fixed != code;
        code = fixed;
    }
    // With a fix from 2FBA to 99AC, "<0003> <0005> <2FB9>" becomes "<0003> <0005> [<2FB9> <99AC>
    // <2FBB> ]". The space before the closing bracket is one the reader above accepts too.
    if (!changed) return std::string(line);
    // A run of codes that no longer runs on is written one code a glyph.
    std::string out = PdfCodeText(first) + " " + PdfCodeText(last) + " ";
    if (codes.size() == 1) return out + PdfCodeText(codes[0]);
    out += '[';
    for (uint16_t code : codes)
        out += PdfCodeText(code) + " ";
    return out + "]";
}

// The map's text rewritten line by line; none when a line of its sections
// does not read.
std::optional<std::string> FixPdfMap(std::string_view map, const PdfTextCodeFixes& fixes) {
    std::string out;
    out.reserve(map.size() + 64);
    enum class Section { None, Ranges, Chars } section = Section::None;
    size_t pos = 0;
    while (pos < map.size()) {
        size_t end = map.find('\n', pos);
        // The last line may lack a line feed, because the one before "endstream" is not counted in
        // the stream length.
        if (end == std::string_view::npos) end = map.size();
        const std::string_view line = map.substr(pos, end - pos);
        // Tested before the section's own lines, or the end mark would be read as a mapping and
        // fail the whole map.
        if (line == "endbfrange" || line == "endbfchar") {
            section = Section::None;
            out += line;
        } else if (section != Section::None) {
            const std::optional<std::string> fixed = FixPdfMapLine(line, section == Section::Ranges, fixes);
            if (!fixed) return std::nullopt;
            out += *fixed;
        } else {
            if (line.ends_with(" beginbfrange")) section = Section::Ranges;
            if (line.ends_with(" beginbfchar")) section = Section::Chars;
            out += line;
        }
        // A line feed is written just where one was read, so a map without changes comes out
        // identical and PdfMapEdit can tell by comparing.
        if (end < map.size()) out += '\n';
        pos = end + 1;
    }
    return out;
}

// Reads decimal digits from pos and leaves pos on the first character after them. False without a
// digit or when the number would overflow.
bool ReadPdfNumber(std::string_view text, size_t& pos, size_t& number) {
    const size_t start = pos;
    number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Leaves room for the next step, number * 10 + 9 at most.
        if (number > (SIZE_MAX - 9) / 10) return false;
        number = number * 10 + size_t(text[pos++] - '0');
    }
    return pos > start;
}

// The edit of the map stream whose text starts at mapAt; none when the
// stream does not read or its map does not change.
std::optional<PdfEdit> PdfMapEdit(const std::string& pdf, size_t mapAt, const PdfTextCodeFixes& fixes,
                                  bool& malformed) {
    // "<< /Length n >>\n" ends where the stream begins.
    const size_t header = pdf.rfind(kPdfMapLength, mapAt);
    // If no header was found this sum wraps around, so the condition below must test header before
    // it uses pos.
    size_t pos = header + kPdfMapLength.size();
    size_t length = 0;
    if (header == std::string::npos || !ReadPdfNumber(pdf, pos, length) ||
        pdf.compare(pos, kPdfMapLengthEnd.size(), kPdfMapLengthEnd) != 0 ||
        pos + kPdfMapLengthEnd.size() != mapAt) {
        malformed = true;
        return std::nullopt;
    }
    const size_t body = mapAt + std::string_view("stream\n").size();
    // The length is checked against the bytes left first, since compare throws when its start lies
    // past the end of the string.
    if (length > pdf.size() - body || pdf.compare(body + length, kPdfStreamEnd.size(), kPdfStreamEnd) != 0) {
        malformed = true;
        return std::nullopt;
    }
    const std::string_view map = std::string_view(pdf).substr(body, length);
    const std::optional<std::string> fixed = FixPdfMap(map, fixes);
    if (!fixed) {
        malformed = true;
        return std::nullopt;
    }
    // No edit, but malformed stays unset: the other maps of the file can still be rewritten.
    if (*fixed == map) return std::nullopt;
    PdfEdit edit;
    // The edit starts at the length entry, not at the map, because the stated length has to change
    // together with the text.
    edit.from = header;
    edit.to = body + length;
    edit.text = std::string(kPdfMapLength) + std::to_string(fixed->size()) + std::string(kPdfMapLengthEnd) +
                "stream\n" + *fixed;
    return edit;
}

// An entry in use of the cross-reference table: where its offset stands and
// the offset.
struct PdfXrefEntry {
    // at is the place of the entry's first digit in the table; offset is the number read there.
    size_t at = 0;
    size_t offset = 0;
};

struct PdfXref {
    size_t numberAt = 0; // the number after "startxref"
    size_t numberEnd = 0;
    size_t tableAt = 0;
    std::vector<PdfXrefEntry> entries;
};

// The table the file's last "startxref" points to, each entry in use
// checked against the object it names.
std::optional<PdfXref> ReadPdfXref(const std::string& pdf) {
    PdfXref xref;
    const size_t start = pdf.rfind("startxref");
    if (start == std::string::npos) return std::nullopt;
    size_t pos = start + 9;
    while (pos < pdf.size() && (pdf[pos] == '\n' || pdf[pos] == '\r' || pdf[pos] == ' '))
        ++pos;
    xref.numberAt = pos;
    // The table must stand before the keyword that points to it, which also keeps the compare
    // below inside the file.
    if (!ReadPdfNumber(pdf, pos, xref.tableAt) || xref.tableAt >= start) return std::nullopt;
    xref.numberEnd = pos;
    pos = xref.tableAt;
    if (pdf.compare(pos, 5, "xref\n") != 0) return std::nullopt;
    pos += 5;
    // One round for each subsection: a line "first count", then count entries. The first character
    // that is not a digit ends the table and must begin "trailer".
    while (pos < pdf.size() && pdf[pos] >= '0' && pdf[pos] <= '9') {
        size_t first = 0, count = 0;
        if (!ReadPdfNumber(pdf, pos, first) || pos >= pdf.size() || pdf[pos++] != ' ' ||
            !ReadPdfNumber(pdf, pos, count))
            return std::nullopt;
        while (pos < pdf.size() && pdf[pos] == ' ')
            ++pos;
        // Dividing the bytes left by the entry size avoids an overflowing product and makes sure
        // that all count entries lie inside the file.
        if (pos >= pdf.size() || pdf[pos++] != '\n' || count > (pdf.size() - pos) / kPdfXrefEntryBytes)
            return std::nullopt;
        for (size_t i = 0; i < count; ++i, pos += kPdfXrefEntryBytes) {
            size_t at = pos, offset = 0, generation = 0;
            // In "0000000017 00000 n" the offset ends at column 10 and the letter stands at column
            // 17. The offset must fill its ten digits, since it is later overwritten in place.
            if (!ReadPdfNumber(pdf, at, offset) || at != pos + kPdfXrefOffsetDigits || pdf[at++] != ' ' ||
                !ReadPdfNumber(pdf, at, generation) || at + 2 >= pos + kPdfXrefEntryBytes || pdf[at++] != ' ')
                return std::nullopt;
            // A free entry names no object in the file, so its number is left alone.
            if (pdf[at] == 'f') continue;
            const std::string object = std::to_string(first + i) + " " + std::to_string(generation) + " obj";
            // The offset must lead to text such as "12 0 obj" before the table. An entry that does
            // not match stops the rewrite, as its new offset would be wrong too.
            if (pdf[at] != 'n' || offset >= xref.tableAt || pdf.compare(offset, object.size(), object) != 0)
                return std::nullopt;
            xref.entries.push_back({pos, offset});
        }
    }
    if (pdf.compare(pos, 7, "trailer") != 0) return std::nullopt;
    return xref;
}

} // namespace

bool FixPdfTextCodes(std::string& pdf, const PdfTextCodeFixes& fixes) {
    if (fixes.empty()) return false;
    std::vector<PdfEdit> edits;
    bool malformed = false;
    // The search runs forward, so the edits are in file order, which the copying and the test of
    // the last edit below rely on.
    for (size_t at = pdf.find(kPdfMapStream); at != std::string::npos; at = pdf.find(kPdfMapStream, at + 1))
        if (std::optional<PdfEdit> edit = PdfMapEdit(pdf, at, fixes, malformed)) edits.push_back(*edit);
    // A single map that does not read gives up the whole file, even if others have edits.
    if (malformed || edits.empty()) return false;
    const std::optional<PdfXref> xref = ReadPdfXref(pdf);
    // The edits are in order, so if the last one ends before the table, the table and its entries
    // are untouched by any.
    if (!xref || edits.back().to > xref->tableAt) return false;

    // How far a position of the file moves: by every edit before it.
    const auto moved = [&edits](size_t position) {
        // An edit at 500 that turns 100 bytes into 104 moves position 900 to 904; 400 and 500
        // itself stay.
        size_t to = position;
        for (const PdfEdit& edit : edits)
            if (edit.from < position) to = to - (edit.to - edit.from) + edit.text.size();
        return to;
    };
    std::string out;
    out.reserve(pdf.size() + 256);
    size_t copied = 0;
    for (const PdfEdit& edit : edits) {
        out.append(pdf, copied, edit.from - copied);
        out += edit.text;
        copied = edit.to;
    }
    // Copies the rest up to the startxref number, which is replaced by the table's new place. That
    // number may change its length, but it stands after the entries and does not shift them.
    out.append(pdf, copied, xref->numberAt - copied);
    out += std::to_string(moved(xref->tableAt));
    out.append(pdf, xref->numberEnd, std::string::npos);
    for (const PdfXrefEntry& entry : xref->entries) {
        const std::string offset = std::to_string(moved(entry.offset));
        // An offset of more than ten digits does not fit its field; pdf is still unchanged here.
        if (offset.size() > kPdfXrefOffsetDigits) return false;
        // Both the entry and the offset in it have moved. Padding with zeros to ten digits keeps
        // the table's size, so the places of the later entries hold.
        out.replace(moved(entry.at), kPdfXrefOffsetDigits,
                    std::string(kPdfXrefOffsetDigits - offset.size(), '0') + offset);
    }
    pdf = std::move(out);
    return true;
}

} // namespace qv
