// The check before a write: the chosen programs checked as one list in the
// order given, the result by the codes found and the in-step flag, and the
// records handed on for the error list, their rows placed in the project.
#include "link/CheckAllPrograms.h"

#include "document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace qv {

inline std::ostream& operator<<(std::ostream& out, const CheckError& e) {
    return out << "(" << e.code << "," << e.row << ")";
}

namespace {

using namespace test;
using Errors = std::vector<CheckError>;

class CheckAllProgramsTest : public ProjectTest {
protected:
    // Programs of the MV300 project (12 inputs, 12 outputs, no modules),
    // one per list of lines.
    void Add(std::initializer_list<std::vector<std::string>> programs) {
        for (const auto& lines : programs)
            AddEntry(*doc, ProgramKind::IL, MakeIL(lines), "p" + std::to_string(doc->programs.size()));
    }
    int32_t Check(const std::vector<int32_t>& indexes, int32_t inStep) {
        errors = {{99, 99}}; // from an earlier check: replaced
        return CheckAllPrograms(*doc, indexes, inStep, errors);
    }

    std::unique_ptr<ProjectDocument> doc = NewDocument();
    Errors errors;
};

TEST_F(CheckAllProgramsTest, CleanProgramsGiveNoRecords) {
    Add({{"LD X000", "OUT Y000"}, {"LD X001", "OUT Y001", "END"}});
    EXPECT_EQ(Check({0, 1}, 0), ProgramCheckResult::Clean);
    EXPECT_EQ(errors, Errors{});
}

TEST_F(CheckAllProgramsTest, ADeviceDrivenTwiceAcrossProgramsWarnsUntilInStep) {
    Add({{"LD X000", "OUT Y000"}, {"LD X001", "OUT Y001"}, {"LD X002", "OUT Y000", "END"}});
    // The rows count through the project's programs, as the error list and
    // its jumps place them, whichever programs are checked in whatever order.
    EXPECT_EQ(Check({0, 1, 2}, 0), ProgramCheckResult::Warnings);
    EXPECT_EQ(errors, (Errors{{26, 5}}));
    EXPECT_EQ(Check({0, 2}, 0), ProgramCheckResult::Warnings);
    EXPECT_EQ(errors, (Errors{{26, 5}}));
    EXPECT_EQ(Check({2, 0}, 0), ProgramCheckResult::Warnings);
    EXPECT_EQ(errors, (Errors{{26, 1}}));
    // Accepted once for a project not modified since: no warning result, the
    // record still listed.
    EXPECT_EQ(Check({0, 1, 2}, 1), ProgramCheckResult::Clean);
    EXPECT_EQ(errors, (Errors{{26, 5}}));
    // A program left out of the write is not checked.
    EXPECT_EQ(Check({1, 2}, 0), ProgramCheckResult::Clean);
    EXPECT_EQ(errors, Errors{});
}

TEST_F(CheckAllProgramsTest, ResultByCodesFound) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t inStep;
        int32_t result;
        Errors records;
    };
    const std::vector<Case> cases = {
        // X030 beyond the base unit's 12 inputs and the module's X020-X027:
        // listed, tolerated.
        {"outside the I/O", {"LD X030", "OUT Y000", "END"}, 0, ProgramCheckResult::Clean, {{27, 0}}},
        {"master control left open",
         {"LD X000", "MC N0 M0", "OUT Y000", "END"},
         1,
         ProgramCheckResult::Errors,
         {{11, 3}}},
        {"error beside a warning",
         {"LD X000", "MC N0 M0", "OUT Y000", "OUT Y000", "END"},
         0,
         ProgramCheckResult::Errors,
         {{11, 4}, {26, 3}}},
    };
    // An input module of 8 (KVX04-8EXD): the I/O test needs one.
    ExpansionModule module;
    module.kind = 102;
    doc->modules = {module};
    for (const Case& c : cases) {
        doc->programs.clear();
        Add({c.lines});
        EXPECT_EQ(Check({0}, c.inStep), c.result) << c.name;
        EXPECT_EQ(errors, c.records) << c.name;
    }
}

TEST_F(CheckAllProgramsTest, IndexesOutsideTheListArePassedOver) {
    Add({{"LD X000", "OUT Y000", "END"}});
    EXPECT_EQ(Check({-1, 0, 1}, 0), ProgramCheckResult::Clean);
    EXPECT_EQ(errors, Errors{});
    EXPECT_EQ(Check({}, 0), ProgramCheckResult::Clean);
}

} // namespace
} // namespace qv
