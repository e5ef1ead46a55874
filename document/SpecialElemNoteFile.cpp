/*
 * Splits the note text into sections in a single forward pass, one line at a time. Reading a file
 * first gets its whole text, then hands it to the parser. The parser carries the current class key
 * and an open-section flag from line to line, and each note goes to the section pushed last.
 */
#include "document/SpecialElemNoteFile.h"

#include "document/CDeviceCommentStore.h"
#include "document/LocalisedDataFile.h"
#include "platform/ByteString.h"
#include "platform/File.h"

namespace qv {

namespace {

constexpr std::string_view kSectionMark = "TYPE:";
constexpr std::string_view kNoteMark = "$$$$";

// The position is fixed, not counted from the mark: " TYPE:M" with a leading blank has ':' there,
// so the previous class stays.
int32_t ClassKeyOfSection(std::string_view line, int32_t previous) {
    if (line.size() > 5 && line[5] == 'M') return CommentClass::M;
    if (line.size() > 5 && line[5] == 'D') return CommentClass::D;
    return previous;
}

} // namespace

std::vector<SpecialNoteSection> ParseSpecialElemNotes(std::string_view bytes) {
    std::vector<SpecialNoteSection> sections;
    int32_t classKey = -1;
    bool inSection = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > kMaxSpecialNoteLineLength) break;

        if (line.find(kSectionMark) != std::string_view::npos) {
            classKey = ClassKeyOfSection(line, classKey);
            inSection = classKey >= 0;
            if (inSection) sections.push_back({classKey, {}});
            continue;
        }
        const size_t mark = line.find(kNoteMark);
        // A mark at 0 must be skipped here, as mark - 1 below would wrap round to a huge length.
        if (!inSection || mark == std::string_view::npos || mark == 0) continue;
        // The first character is the device's letter; the class comes from the section.
        sections.back().notes.push_back(
            {AtoI(line.substr(1, mark - 1)), std::string(line.substr(mark + kNoteMark.size()))});
    }
    return sections;
}

std::vector<SpecialNoteSection> ReadSpecialElemNoteFile(const std::string& path) {
    std::string text;
    if (!ReadLocalisedDataFile({path, CodePage::Gbk936}, text)) return {};
    return ParseSpecialElemNotes(text);
}

} // namespace qv
