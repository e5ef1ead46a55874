// The records of a check of the whole project: where a row counted through
// all programs stands, the error list's lines naming program and step, and
// the check itself, which keeps each program's contact blocks within it.
#include "ProjectTestSupport.h"

#include "compile/CheckErrorTexts.h"
#include "document/ProjectErrorPlaces.h"
#include "platform/ByteString.h"

namespace qv {
namespace {

using namespace test;

class ProjectErrorPlaces : public ProjectTest {
protected:
    void SetUp() override {
        SetResourceStringProvider([](int32_t id) {
            if (id == 65050) return std::string("%s@%d:%s");
            return PlaceholderText(id);
        });
        // Two statements, a comment line and a statement of two steps in
        // main; Pump's rows follow.
        auto main = MakeIL({"LD X000", "OUT Y000", "DMOV D0 D2", "END"});
        auto pump = MakeIL({"LD X001", "OUT Y001", "LD X003"});
        for (auto* rows : {&main->m_steps, &pump->m_steps})
            for (TextEntry& row : *rows)
                row.stepCount = row.text.starts_with("DMOV") ? 2 : 1;
        main->m_steps.insert(main->m_steps.begin() + 2,
                             TextEntry{-1, TextEntryKind::LineComment, "; move", 0});
        AddEntry(*doc, ProgramKind::IL, std::move(main), "main");
        AddEntry(*doc, ProgramKind::IL, std::move(pump), "Pump");
    }
    std::unique_ptr<ProjectDocument> doc = NewDocument();
};

TEST_F(ProjectErrorPlaces, ARowIsPlacedInItsProgramAtItsStep) {
    struct Case {
        int32_t row;
        ProjectRowPlace place;
    } cases[] = {
        {0, {0, 0, 0}},  {2, {0, 2, 2}}, // the comment line stands at the next statement's step
        {4, {0, 4, 4}},                  // after the two-step statement
        {5, {1, 0, 0}},  {7, {1, 2, 2}}, // Pump's rows count from its start
        {8, {-1, 0, 0}}, {-1, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const ProjectRowPlace place = LocateProjectRow(*doc, c.row);
        EXPECT_EQ(place.program, c.place.program) << c.row;
        EXPECT_EQ(place.position, c.place.position) << c.row;
        EXPECT_EQ(place.step, c.place.step) << c.row;
    }
}

// A check of some programs in another order counts its rows through them;
// the project's counting places each in its own program.
TEST_F(ProjectErrorPlaces, ARowOfACheckOfSomeProgramsStandsInTheProjectsCounting) {
    struct Case {
        std::vector<int32_t> programs;
        int32_t row;
        int32_t projectRow;
    } cases[] = {
        {{1, 0}, 0, 5},     {{1, 0}, 2, 7}, {{1, 0}, 3, 0},   {{1, 0}, 7, 4}, {{1, 0}, 8, -1},
        {{9, -1, 1}, 0, 5}, {{0, 1}, 6, 6}, {{1, 0}, -1, -1}, {{}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectRowOfListRow(*doc, c.programs, c.row), c.projectRow)
            << ::testing::PrintToString(c.programs) << " " << c.row;
}

TEST_F(ProjectErrorPlaces, EachLineNamesItsProgramAndStep) {
    const std::vector<CheckError> errors = {{20, 7}, {26, 1}, {27, -1}};
    const std::vector<std::string> reasons = CheckErrorTexts(errors);
    EXPECT_EQ(ProjectErrorTexts(*doc, errors),
              (std::vector<std::string>{"Pump@2:" + reasons[0], "main@1:" + reasons[1], reasons[2]}));
}

// A block left open at the end of Pump is Pump's error at its last
// statement, whatever follows: an SFC chart after it is checked as a
// program of its own.
TEST_F(ProjectErrorPlaces, ABlockLeftOpenIsTheErrorOfItsOwnProgram) {
    AddEntry(*doc, ProgramKind::IL,
             MakeIL({"LD X002", "OUT Y002", "STL S0", "LD X004", "SET S20", "STL S20", "OUT Y004", "RET"}),
             "chart");
    doc->ActivateProgram(2);
    ASSERT_EQ(doc->ConvertToSFC(), 1);
    ASSERT_EQ(doc->CompileActiveProgram(), 1);
    EXPECT_EQ(doc->CheckProgramsAsOneList({0, 1, 2}), (std::vector<CheckError>{{20, 7}}));
    // In another order the rows count through the programs as given.
    EXPECT_EQ(doc->CheckProgramsAsOneList({1, 2}), (std::vector<CheckError>{{20, 2}}));
    EXPECT_EQ(doc->CheckProgramsAsOneList({2, 0}), (std::vector<CheckError>{}));
}

} // namespace
} // namespace qv
