#pragma once
// Makes a project file this program wrote look like one of another writer,
// whose header does not name the code page of its texts (bytes 14 to 17
// zero, as the format leaves them).
#include <fstream>
#include <iterator>
#include <string>

namespace qv::test {

inline void ForgetTextCodePageMark(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (bytes.size() < 18) return;
    bytes.replace(14, 4, std::string(4, '\0'));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace qv::test
