// The checker's driver: invalid statements, the error list, the I/O test.
#include "BooleanCheckerSupport.h"

namespace qv::test {
namespace {

TEST_F(BooleanCheckerTest, RunDriver) {
    ExpectTable({
        {"empty program", {}, {}},
        // Only the first invalid statement counts, and nothing else is checked.
        {"invalid statement ends the check", {"LD X000", "!BAD", "OUT Y000", "!BAD2", "OUT Y000"}, {{28, 1}}},
        {"no rule runs", {"LD X000", "OUT Y000", "OUT Y000", "!BAD"}, {{28, 3}}},
        // Rows count the comment rows too.
        {"comment rows counted",
         {"*block", "LD X000", ";X000=start", "OUT Y000", "<output", "OUT Y000"},
         {{26, 5}}},
        // RET after FEND is found by both placement rules: listed once.
        {"same code and row listed once",
         {"LD X000", "OUT Y000", "FEND", "STL S0", "OUT Y001", "RET", "END"},
         {{10, 5}}},
        {"same code at two rows listed twice",
         {"LD X000", "OUT Y000", "OUT Y000", "OUT Y000"},
         {{26, 2}, {26, 3}}},
    });
}

TEST_F(BooleanCheckerTest, RunNeverEmptiesTheErrorList) {
    SetLines(program, {"LD X000", "OUT Y000", "OUT Y000"});
    CBooleanChecker checker;
    checker.SetProgram(program);
    checker.AddError(13, 7);
    checker.Run();
    checker.Run();
    EXPECT_EQ(checker.errors, (Errors{{13, 7}, {26, 2}}));
}

TEST_F(BooleanCheckerTest, OrAfterOutputOnlyWhenAsked) {
    SetLines(program, {"LD X000", "OUT Y000", "OR X001", "OUT Y001", "OR X002", "OUT Y002"});
    CBooleanChecker checker;
    checker.SetProgram(program);
    checker.Run();
    EXPECT_EQ(checker.errors, Errors{});
    // The rule stops at its first hit.
    checker.CheckOrCompareForms();
    EXPECT_EQ(checker.errors, (Errors{{32, 2}}));
}

TEST_F(BooleanCheckerTest, OrAfterOutputForms) {
    struct Case {
        std::vector<std::string> lines;
        Errors expected;
    } cases[] = {
        {{"LD X000", "OUT Y000", "OR X001"}, {{32, 2}}},
        {{"LD X000", "MPS", "ORI X001"}, {{32, 2}}},
        {{"LD X000", "MPP", "DOR<> D0 D1"}, {{32, 2}}},
        {{"LD X000", "MRD", "OR>= D0 K1"}, {{32, 2}}},
        {{"LD X000", "CALL P1", "OR X001"}, {{32, 2}}}, // an applied instruction is an output
        // Edge and pulse forms are not among the checked forms.
        {{"LD X000", "OUT Y000", "ORP X001"}, {}},
        {{"LD X000", "OUT Y000", "ORP> D0 K1"}, {}},
        // A standalone instruction or a contact in between clears the flag.
        {{"LD X000", "OUT Y000", "FEND", "OR X001"}, {}},
        {{"LD X000", "OUT Y000", "AND X002", "OR X001"}, {}},
        {{"LD X000", "OUT Y000", "*note", "OR X001"}, {{32, 3}}},
    };
    for (const Case& c : cases) {
        SetLines(program, c.lines);
        CBooleanChecker checker;
        checker.SetProgram(program);
        checker.CheckOrCompareForms();
        EXPECT_EQ(checker.errors, c.expected) << c.lines.back();
    }
}

// A mnemonic runs to the first blank however long it is: a label row much
// longer than any fixed buffer still defines the label its jump names.
TEST_F(BooleanCheckerTest, LongFirstWordReadWhole) {
    const std::string label = "P" + std::string(400, '0') + "5";
    EXPECT_EQ(Check({"LD X000", "CJ " + label, label, "END"}), Errors{});
    const std::string other = "P" + std::string(400, '0') + "6";
    EXPECT_EQ(Check({"LD X000", "CJ " + label, other, "END"}), (Errors{{21, 1}}));
}

// A tab does not end a mnemonic; only the three rules that trim ignore
// blanks around the text.
TEST_F(BooleanCheckerTest, MnemonicEndsAtBlankOnly) {
    ExpectTable({
        // "OUT\tY000" is no output: the block stays open and nothing is driven twice.
        {"tab inside the first word", {"LD X000", "OUT\tY000", "OUT\tY000"}, {{20, 2}}},
        {"leading blank hides NEXT from the loop rule", {"FOR K1", " NEXT"}, {{13, 0}}},
        // The step-ladder rule sees the RET; the END placement rule does not.
        {"the step-ladder rule trims", {"STL S0", "OUT Y000", " RET ", "END"}, {{19, 0}}},
        {"the master-control rule trims", {"LD X000", "OUT Y000", " MC N1 M0", "END"}, {{11, 2}}},
    });
}

class BooleanCheckerIoTest : public BooleanCheckerTest {
protected:
    FakeIoDocument io;
};

TEST_F(BooleanCheckerIoTest, NoDocumentNoIoError) {
    EXPECT_EQ(Check({"LD X024", "OUT Y000"}, 0, nullptr), Errors{});
}

TEST_F(BooleanCheckerIoTest, ModuleTypesWithIo) {
    struct Case {
        std::vector<int32_t> types;
        bool checked;
    } cases[] = {
        {{}, false},   {{0}, true},    {{5}, true},   {{6}, false},        {{9}, false},
        {{10}, true},  {{29}, true},   {{30}, false}, {{99}, false},       {{100}, true},
        {{199}, true}, {{200}, false}, {{-1}, false}, {{6, 30, 12}, true},
    };
    for (const Case& c : cases) {
        FakeIoDocument document;
        document.moduleTypes = c.types;
        document.outside = {"X024"};
        const Errors expected = c.checked ? Errors{{27, 0}} : Errors{};
        EXPECT_EQ(Check({"LD X024", "OUT Y000"}, 0, &document), expected)
            << (c.types.empty() ? -99 : c.types[0]);
        // The addresses are recomputed whatever modules are attached.
        EXPECT_EQ(document.assignCalls, 1);
        EXPECT_EQ(document.rangeChecks, c.checked ? 1 : 0);
    }
}

TEST_F(BooleanCheckerIoTest, RowOfTheFirstOutsideDevice) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> outside;
        Errors expected;
    } cases[] = {
        {"first device only", {"LD X030", "LD X024", "ORB", "OUT Y000"}, {"X024", "X030"}, {{27, 1}}},
        {"all in range", {"LD X024", "OUT Y000"}, {}, {}},
        {"used by another program", {"LD X000", "OUT Y000"}, {"Y040"}, {{27, -1}}},
        {"empty program", {}, {"X024"}, {{27, -1}}},
        {"comment rows never match", {"*X024", ";X024=door", "LD X024", "OUT Y000"}, {"X024"}, {{27, 2}}},
        {"ASC text is no device", {"LD X000", "ASC X026 D0", "LD X026", "OUT Y000"}, {"X026"}, {{27, 2}}},
        {"digit count covers the device",
         {"LD X000", "MOV K2X020 D0", "LD X026", "OUT Y000"},
         {"X026"},
         {{27, 1}}},
        {"digit count stops before", {"LD X000", "MOV K2X020 D0"}, {"X030"}, {{27, -1}}},
        {"digit count counts in octal", {"LD X000", "MOV K4Y010 D0"}, {"Y027"}, {{27, 1}}},
        {"other letter", {"LD X000", "MOV K2Y020 D0"}, {"X024"}, {{27, -1}}},
        {"index register after start", {"LD X000", "MOV K1X020V0 D0"}, {"X023"}, {{27, 1}}},
    };
    for (const Case& c : cases) {
        FakeIoDocument document;
        document.moduleTypes = {12};
        document.outside = c.outside;
        EXPECT_EQ(Check(c.lines, 0, &document), c.expected) << c.name;
    }
}

TEST_F(BooleanCheckerIoTest, InvalidStatementSkipsIoTest) {
    io.moduleTypes = {12};
    io.outside = {"X024"};
    EXPECT_EQ(Check({"!LD X024"}, 0, &io), (Errors{{28, 0}}));
    EXPECT_EQ(io.assignCalls, 0);
}

TEST_F(BooleanCheckerIoTest, IoErrorComesAfterTheRules) {
    io.moduleTypes = {12};
    io.outside = {"Y024"};
    EXPECT_EQ(Check({"LD X000", "OUT Y024", "OUT Y024"}, 0, &io), (Errors{{26, 2}, {27, 1}}));
}

} // namespace
} // namespace qv::test
