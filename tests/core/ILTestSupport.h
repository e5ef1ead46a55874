#pragma once
// Shared pieces of the IL program tests: row builders, a comment store held
// in a map, and a fixture that binds the stand-in conversion library (a
// statement is valid unless its mnemonic is BAD, holds "=" or a lower-case
// letter, or an operand is "??"; it takes 1 step with at most one operand,
// else 1 + 2 x operands).
#include "core/il/CBooleanProgram.h"
#include "core/devices/DeviceCommentSource.h"
#include "core/services/ProjectModified.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qv::test {

inline TextEntry Statement(const std::string& text, int32_t steps = 1, int32_t mark = 0) {
    return TextEntry{steps, BoolRowStatement, text, mark};
}
inline TextEntry Comment(int32_t kind, const std::string& text) {
    return TextEntry{-1, kind, text, 0};
}

class MapCommentSource : public DeviceCommentSource {
public:
    MapCommentSource(std::initializer_list<std::pair<const std::string, std::string>> comments)
        : m_comments(comments) {}
    std::string GetComment(const std::string& device) const override {
        auto it = m_comments.find(device);
        return it == m_comments.end() ? std::string() : it->second;
    }

private:
    std::map<std::string, std::string> m_comments;
};

// Counts the project-modified notifications for the life of the object.
class ModifiedCounter {
public:
    ModifiedCounter() {
        SetProjectModifiedHandler([this] { ++count; });
    }
    ~ModifiedCounter() { SetProjectModifiedHandler({}); }
    int count = 0;
};

class ILProgramTest : public ::testing::Test {
protected:
    ScriptedUiServices ui;
    ScopedFakeVorbix vorbix;
    ModifiedCounter modified;
    CBooleanProgram program;
};

} // namespace qv::test
