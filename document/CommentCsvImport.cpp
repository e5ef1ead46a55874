#include "document/CommentCsvImport.h"

#include "document/CDeviceCommentStore.h"
#include "document/ImportableDevice.h"
#include "document/MessageText.h"
#include "platform/CodePage.h"
#include "platform/File.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qv {

namespace {

int32_t ImportClassKey(char first) {
    return CDeviceCommentStore::KnownClassKeyOfLetter(char(std::toupper(static_cast<unsigned char>(first))));
}

// A field opening with a quote ends at the first quote after it that is not
// one of a doubled pair; a field without one ends before its next comma.
std::string_view CutField(std::string_view field) {
    if (field.front() == '"' && field.size() >= 3) {
        for (size_t i = 1; i < field.size(); ++i) {
            if (field[i] != '"') continue;
            if (i + 1 < field.size() && field[i + 1] == '"') {
                ++i;
                continue;
            }
            return field.substr(0, i + 1);
        }
        return field;
    }
    return field.substr(0, field.find(','));
}

} // namespace

std::optional<ImportedComment> ParseCommentCsvLine(std::string_view lineBytes,
                                                   const CControllerModel& model) {
    // A zero byte would end the text where the project file stores it.
    std::string kept(lineBytes);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    std::string_view line = kept;
    size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
        ++start;
    line.remove_prefix(start);
    if (line.empty()) return std::nullopt;

    ImportedComment comment;
    comment.classKey = ImportClassKey(line.front());
    if (comment.classKey < 0) return std::nullopt;

    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string device(line.substr(0, comma));
    if (!IsImportableDevice(device, model)) return std::nullopt;
    comment.number = std::atoi(device.c_str() + 1);

    std::string_view field = line.substr(comma + 1);
    if (field.empty()) return std::nullopt;
    field = CutField(field);

    // Enclosing quotes go first; then each quote left goes, and the
    // character after it is kept unexamined, so a doubled quote stays one.
    bool enclosed = false;
    if (field.find_first_of("\",") != std::string_view::npos) {
        field = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view{};
        enclosed = true;
    }
    std::string& text = comment.text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '"') {
            if (++i == field.size()) break;
        }
        text += field[i];
    }
    if (!enclosed && !text.empty() && text.front() == '\'') text.erase(0, 1);
    text.resize(FitToByteLength(text, kMaxImportedCommentBytes));
    return comment;
}

void ImportCommentCsvBytes(std::string_view bytes, CDeviceCommentStore& store,
                           const CControllerModel& model) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxImportLineBytes) return;
        if (auto comment = ParseCommentCsvLine(line, model))
            store.SetCommentByKey(comment->classKey, comment->number, comment->text);
    }
}

bool ImportCommentCsv(const std::string& path, CDeviceCommentStore& store, const CControllerModel& model) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ShowMessage(kCannotOpenFileText);
        return false;
    }
    ImportCommentCsvBytes(bytes, store, model);
    return true;
}

} // namespace qv
