#pragma once
// The comment export as the program wrote it before the export named the
// file's encoding: without its mark line, a file whose reading the import
// tells from its bytes alone.
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/CommentCsvExport.h"

#include <string>

namespace qv::test {

inline std::string UnmarkedCommentExport(const CDeviceCommentStore& store, CodePage cp = SystemCodePage()) {
    std::string exported = FormatCommentCsv(store, cp);
    if (ReadCommentFileMark(exported.substr(0, exported.find('\r'))) != MarkedEncoding::None)
        exported.erase(0, exported.find('\n') + 1);
    return exported;
}

} // namespace qv::test
