#pragma once
// Shared pieces of the IL checker tests: a program written as lines, a fake
// project I/O, and a fixture that sets the model family and restores it.
#include "compile/CBooleanChecker.h"
#include "compile/IoRangeDocument.h"
#include "core/controller/ControllerModel.h"
#include "core/il/CBooleanProgram.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace qv {

inline std::ostream& operator<<(std::ostream& out, const CheckError& e) {
    return out << "(" << e.code << "," << e.row << ")";
}

namespace test {

using Errors = std::vector<CheckError>;

// One row per line: "*..." a block comment, ";..." a device comment, "<..."
// an output comment, "!..." a statement carrying the invalid mark, anything
// else a statement.
inline void SetLines(CBooleanProgram& program, const std::vector<std::string>& lines) {
    program.Rows().clear();
    for (const std::string& line : lines) {
        TextEntry row{1, BoolRowStatement, line, 0};
        if (!line.empty() && line[0] == '*') row = {-1, BoolRowBlockComment, line, 0};
        if (!line.empty() && line[0] == ';') row = {-1, BoolRowDeviceComment, line, 0};
        if (!line.empty() && line[0] == '<') row = {-1, BoolRowOutputComment, line, 0};
        if (!line.empty() && line[0] == '!') row = {0, BoolRowStatement, line.substr(1), 1};
        program.Rows().push_back(row);
    }
}

// The project's I/O as the test sets it: the module type codes and the
// devices that lie outside the configured I/O.
class FakeIoDocument : public IoRangeDocument {
public:
    void AssignModuleAddresses() override { ++assignCalls; }
    std::vector<int32_t> ExpansionModuleTypes() const override { return moduleTypes; }
    int32_t CheckIoRanges(std::vector<std::string>& devices) override {
        ++rangeChecks;
        devices.insert(devices.end(), outside.begin(), outside.end());
        return outside.empty() ? 1 : 0;
    }

    std::vector<int32_t> moduleTypes;
    std::vector<std::string> outside;
    int assignCalls = 0;
    int rangeChecks = 0;
};

// One row of a case table: the program, the model family and the errors.
struct CheckCase {
    const char* name;
    std::vector<std::string> lines;
    Errors expected;
    int32_t family = 0;
};

class BooleanCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedMode = CurrentModel().ModelMode(); }
    void TearDown() override { CurrentModel().SetModelMode(m_savedMode); }

    // The errors of Run over the lines, on that model family.
    Errors Check(const std::vector<std::string>& lines, int32_t family = 0,
                 IoRangeDocument* document = nullptr) {
        CurrentModel().SetModelMode(family);
        SetLines(program, lines);
        CBooleanChecker checker;
        checker.SetProgram(program);
        checker.document = document;
        checker.Run();
        return checker.errors;
    }

    void ExpectTable(const std::vector<CheckCase>& cases);

    CBooleanProgram program;

private:
    int32_t m_savedMode = 0;
};

inline void BooleanCheckerTest::ExpectTable(const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases)
        EXPECT_EQ(Check(c.lines, c.family), c.expected) << c.name;
}

// The lines of the parts, one after the other.
inline std::vector<std::string> Chain(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline std::vector<std::string> Repeat(const std::string& line, int count) {
    return std::vector<std::string>(size_t(count), line);
}

} // namespace test
} // namespace qv
