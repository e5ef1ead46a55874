#pragma once
// The data files that users read (the model description files, the
// special-device notes) ship in each interface language: simplified Chinese
// in the data folder itself (code page 936), English in its en/ folder and
// traditional Chinese in its zh_TW/ folder (code page 950). The program reads
// the file of the language it runs in, and the simplified Chinese one when
// that language has none.
#include "platform/CodePage.h"

#include <cstdint>
#include <string>

namespace qv {

struct LocalisedDataFile {
    std::string path;
    CodePage codePage = CodePage::Gbk936; // the code page its text is in
};

// The file 'name' of the data folder for the display language (GlossiaEnglish
// ...): the language's own when it exists, else the simplified Chinese one.
LocalisedDataFile FindLocalisedDataFile(const std::string& folder, const std::string& name, int32_t language);
// The same for the display language of the loaded resource library.
LocalisedDataFile FindLocalisedDataFile(const std::string& folder, const std::string& name);

// The file's bytes in the system code page: converted when the file is in
// another (the simplified Chinese file read under traditional Chinese).
// False when the file cannot be read.
bool ReadLocalisedDataFile(const LocalisedDataFile& file, std::string& bytes);

} // namespace qv
