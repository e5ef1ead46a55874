// Every error code that stops a simulated run or sets the operation error
// has a text in the shipped error-text file, which the status pane shows.
#include "simulator/CSimCpu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace qv {
namespace {

TEST(SimErrorTexts, TheShippedFileHasATextForEveryResultCode) {
    std::ifstream file(std::string(QORVEN_DATA_DIR) + "/ERR.DAT", std::ios::binary);
    ASSERT_TRUE(file) << "ERR.DAT missing";
    std::map<long, std::string> texts;
    // The reader stops at the first line without the separator, so every
    // line must have one.
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t separator = line.find("$$$$");
        ASSERT_NE(separator, std::string::npos) << line;
        texts.emplace(std::stol(line.substr(0, separator)), line.substr(separator + 4));
    }
    for (long code : {SimResult::LabelNotFound, SimResult::StackFull, SimResult::StackEmpty,
                      SimResult::ReturnWithoutCall, SimResult::NestedTooDeep, SimResult::ForWithoutNext,
                      SimResult::NestingLevel, SimResult::OperandError}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(texts.count(code));
        EXPECT_FALSE(texts[code].empty());
    }
}

} // namespace
} // namespace qv
