#pragma once
// Makes a project file this program wrote look like one of another writer,
// whose header does not name the code page of its texts (bytes 14 to 17
// zero, as the format leaves them).
#include "platform/File.h"

#include <string>

namespace qv::test {

inline void ForgetTextCodePageMark(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() < 18) return;
    bytes.replace(14, 4, std::string(4, '\0'));
    WriteFileAtomically(path, bytes);
}

} // namespace qv::test
