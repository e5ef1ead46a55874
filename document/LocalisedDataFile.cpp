/*
 * Chooses a data file's path together with the code page of its text, then reads the file and
 * converts it by that code page. The two must stay paired, since reading relies on the code page
 * chosen with the path.
 */
#include "document/LocalisedDataFile.h"

#include "glossia/Glossia.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/ResourceModule.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace qv {

LocalisedDataFile FindLocalisedDataFile(const std::string& folder, const std::string& name,
                                        int32_t language) {
    const char* subfolder = language == GlossiaEnglish              ? "en"
                            : language == GlossiaTraditionalChinese ? "zh_TW"
                                                                    : nullptr;
    if (subfolder) {
        std::string path = JoinPath(JoinPath(folder, subfolder), name);
        // With an error code the file test does not throw; a path that cannot be examined counts
        // as absent and the file in the data folder is used.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return {std::move(path),
                    language == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936};
    }
    return {JoinPath(folder, name), CodePage::Gbk936};
}

LocalisedDataFile FindLocalisedDataFile(const std::string& folder, const std::string& name) {
    return FindLocalisedDataFile(folder, name, ResourceLanguage());
}

bool ReadLocalisedDataFile(const LocalisedDataFile& file, std::string& bytes) {
    // A failed read returns before any decoding.
    if (!ReadWholeFile(file.path, bytes)) return false;
    bytes = DecodeText(bytes, file.codePage);
    return true;
}

} // namespace qv
