/*
 * Turns the text of a model description file into two lists paired by position, names and
 * descriptions. A path or localised file goes through an existence and size check and the loader,
 * and its text is then cut into lines by the parser. The parser fills a local list and hands it
 * over only on success, so a failed read leaves the caller's lists untouched. The names can then
 * be searched for the entry to select.
 */
#include "document/ModelDescriptionFile.h"

#include "document/MessageText.h"
#include "platform/ByteString.h"

#include <filesystem>

namespace qv {

namespace {

// The text of string 62764, which begins a model in every language.
constexpr std::string_view kTypeMark = "TYPE:";
constexpr size_t kShortLineLimit = 4;

} // namespace

ModelFileStatus ParseModelDescriptions(std::string_view bytes, ModelDescriptionList& lists) {
    if (bytes.find('\0') != std::string_view::npos) return ModelFileStatus::NotText;
    ModelDescriptionList read;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(pos, end - pos));
        // For a last line without LF, end is the text's size, so this steps past it and ends the
        // loop.
        pos = end + 1;
        if (line.size() <= kShortLineLimit) continue;
        if (StartsWith(line, kTypeMark)) {
            // The name stands between the mark and the line's closing character.
            const size_t nameLength =
                line.size() > kTypeMark.size() + 1 ? line.size() - kTypeMark.size() - 1 : 0;
            // "TYPE:MV300-24MR;" has 16 characters, so 16 - 5 - 1 = 10 are kept: "MV300-24MR". The
            // last character is dropped whatever it is, and a bare "TYPE:" gives an empty name.
            read.names.push_back(line.substr(kTypeMark.size(), nameLength));
            // Added together with the name, so that the two lists stay equally long even when no
            // description line follows.
            read.descriptions.emplace_back();
        } else if (!read.descriptions.empty()) {
            read.descriptions.back() += line;
            read.descriptions.back() += "\r\n";
        }
    }
    if (read.names.empty()) return ModelFileStatus::NoModel;
    lists = std::move(read);
    return ModelFileStatus::Read;
}

ModelFileStatus ReadModelDescriptionFile(const std::string& path, ModelDescriptionList& lists) {
    return ReadModelDescriptionFile(LocalisedDataFile{path, CodePage::Gbk936}, lists);
}

ModelFileStatus ReadModelDescriptionFile(const LocalisedDataFile& file, ModelDescriptionList& lists) {
    ModelFileStatus status = ModelFileStatus::CannotOpen;
    std::error_code error;
    if (std::filesystem::is_regular_file(file.path, error)) {
        // On failure file_size returns the largest possible value, so error has to be tested
        // before the size is compared.
        const std::uintmax_t size = std::filesystem::file_size(file.path, error);
        std::string bytes;
        if (!error && size > kMaxModelFileBytes)
            status = ModelFileStatus::TooLarge;
        else if (!error && ReadLocalisedDataFile(file, bytes))
            status = ParseModelDescriptions(bytes, lists);
    }
    if (status != ModelFileStatus::Read) ShowMessage(kCannotOpenFileText);
    return status;
}

int32_t ModelEntryOfName(const std::vector<std::string>& names, std::string_view name) {
    // Walks backwards so that the last of several equal names wins. The test comes before the
    // decrement, which keeps the unsigned index from wrapping on an empty list.
    for (size_t i = names.size(); i-- > 0;)
        if (names[i] == name) return int32_t(i);
    return 0;
}

} // namespace qv
