#pragma once
// Texts of code page 936 (the program's texts) written in the tests as UTF-8.
#include "platform/CodePage.h"

#include <string>

namespace qv::test {

inline std::string Gbk(const char* utf8) {
    return FromUtf8(utf8, CodePage::Gbk936);
}

} // namespace qv::test
