#pragma once
// Helpers of the model selection tests: the resource library as the program
// loads it (message texts, model names), GBK texts and small files.
#include "platform/CodePage.h"
#include "support/GbkText.h"
#include "support/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace qv::test {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace qv::test
