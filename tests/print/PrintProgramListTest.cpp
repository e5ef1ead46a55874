// The project's programs as printing lists them, the automatic choice of the
// first print and the lookup of a program's chosen range.
#include "print/PrintProgramList.h"
#include "PrintTestSupport.h"

namespace qv::test {
namespace {

TEST(PrintProgramList, OneRecordPerProgramWithItsFullRange) {
    std::vector<ProgramEntry> programs;
    programs.push_back(IlProgram("IL1", {1, 3, 5}));
    programs.push_back(LadderProgram("MAIN", {9, 40, 119}));
    programs.push_back(LadderProgram("EMPTY", {}));
    programs.push_back(OtherProgram(ProgramKind::SFC, "CHART"));
    programs.push_back(OtherProgram(ProgramKind::FBD, "BLOCKS"));
    programs.push_back(OtherProgram(7, "ODD"));
    const auto doc = ProjectOf(std::move(programs));

    std::vector<PrintProgramInfo> list = {PrintProgramInfo{"stale", 1, 2, 3, 0, 1}};
    BuildPrintProgramList(doc.get(), list);
    const std::vector<PrintProgramInfo> expected = {
        {"IL1", 0, 9, 0, 0, 0},     // the statement rows' steps, comment rows left out
        {"MAIN", 0, 120, 0, 1, 0},  // one past the last network's last step
        {"EMPTY", 0, 0, 0, 1, 0},   // no compiled network
        {"CHART", -1, -1, 0, 2, 0}, // SFC
        {"BLOCKS", 0, 0, 0, 3, 0},  // FBD
        {"ODD", -1, -1, 0, 7, 0},
    };
    EXPECT_EQ(list, expected);

    BuildPrintProgramList(nullptr, list);
    EXPECT_TRUE(list.empty());
}

TEST(PrintProgramList, NamesAreCutTo31BytesAtACharacterBoundary) {
    // 29 ASCII bytes, then double-byte characters (once written) at bytes
    // 30 to 33: the second does not fit whole and is left out rather than
    // split.
    const std::string split = std::string(29, 'A') + "程序";
    const std::string fits = std::string(29, 'B') + "程";
    std::vector<ProgramEntry> programs;
    programs.push_back(IlProgram(split, {}));
    programs.push_back(IlProgram(fits, {}));
    programs.push_back(IlProgram(std::string(40, 'C'), {}));
    std::vector<PrintProgramInfo> list;
    BuildPrintProgramList(ProjectOf(std::move(programs)).get(), list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].szName, std::string(29, 'A') + "程");
    EXPECT_EQ(list[1].szName, fits);
    EXPECT_EQ(list[2].szName, std::string(31, 'C'));

    std::vector<std::string> names = {"kept"};
    GetProgramNames(nullptr, names);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST(PrintProgramList, TheFirstPrintChoosesEveryProgramUpToAnUnknownType) {
    struct Case {
        const char* name;
        std::vector<int32_t> types;
        std::vector<PrintProgramRange> chosen;
    };
    const Case cases[] = {
        // Whole: the steps a program has now may grow before it prints.
        {"all four types", {0, 1, 2, 3}, {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}}},
        {"unknown type first", {9, 0}, {}},
        {"unknown type ends the choice", {1, 4, 0}, {{0, -1, -1}}},
        {"no programs", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<PrintProgramInfo> list;
        for (int32_t type : c.types)
            list.push_back({"P", 0, 5, 0, type, 0});
        PrintSettings settings;
        ChooseAllPrograms(list, settings);
        EXPECT_EQ(settings.aPrograms, c.chosen) << c.name;
    }
}

TEST(PrintProgramList, TheFirstChoiceOfAProgramGivesItsRange) {
    PrintSettings settings;
    settings.aPrograms = {{2, 10, 20}, {4, -1, -1}, {2, 30, 40}};
    int32_t first = 7, last = 8;
    LookupProgramPosition(settings, 2, first, last);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 20);
    LookupProgramPosition(settings, 4, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    first = 7, last = 8;
    LookupProgramPosition(settings, 3, first, last);
    EXPECT_EQ(first, 7) << "no choice leaves the values as they were";
    EXPECT_EQ(last, 8);
}

} // namespace
} // namespace qv::test
