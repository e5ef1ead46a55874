// The IL corpus through the conversion: every case converts into a
// consistent ladder program whose compiled networks hold its lines, and the
// program goes through its block and back unchanged.
#include "ILToLadderTestSupport.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/MathExpansion.h"
#include "platform/Paths.h"
#include "support/LadderInvariants.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace qv {
namespace {

using test::IlCorpus;
using test::IlCorpusCase;
using Lines = std::vector<std::string>;

void ExpectSameModel(const CLadderProgram& a, const CLadderProgram& b) {
    EXPECT_EQ(test::DescribeRows(a), test::DescribeRows(b));
    EXPECT_EQ(a.compiledNetworks, b.compiledNetworks);
    EXPECT_EQ(a.networkRanges, b.networkRanges);
    EXPECT_EQ(a.rowGroups, b.rowGroups);
    EXPECT_EQ(a.cursorRow, b.cursorRow);
    EXPECT_EQ(a.cursorColumn, b.cursorColumn);
    EXPECT_EQ(a.maxColumns, b.maxColumns);
    EXPECT_EQ(a.convertedRowCells, b.convertedRowCells);
    EXPECT_EQ(a.commentDisplayFlags, b.commentDisplayFlags);
}

// Converts the lines, checks the result and takes it through the block:
// written, read and written again, the bytes and the model are the same.
void ConvertAndRoundTrip(const Lines& lines, bool drawable) {
    test::ScriptedUiServices ui;
    test::ConverterRun run(lines);
    ASSERT_EQ(run.converter.Convert(), 1);
    ASSERT_LADDER_CONSISTENT(run.program);

    Lines recorded;
    bool anyFailed = false;
    for (const CompiledNetwork& network : run.program.compiledNetworks) {
        recorded.insert(recorded.end(), network.statementTexts.begin(), network.statementTexts.end());
        anyFailed |= network.compileWordB != 0;
    }
    EXPECT_EQ(recorded, lines);
    EXPECT_EQ(anyFailed, !drawable);

    const std::string written = test::WriteBlock(run.program);
    CLadderProgram read;
    std::string error;
    ASSERT_TRUE(test::ReadBlock(read, written, &error)) << error;
    EXPECT_EQ(test::WriteBlock(read), written);
    ExpectSameModel(read, run.program);
    EXPECT_LADDER_CONSISTENT(read);
}

class Corpus : public ::testing::TestWithParam<IlCorpusCase> {};

TEST_P(Corpus, ConvertsAndRoundTripsThroughTheBlock) {
    ConvertAndRoundTrip(GetParam().lines, GetParam().drawable);
}

INSTANTIATE_TEST_SUITE_P(Cases, Corpus, ::testing::ValuesIn(IlCorpus()), [](const auto& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(CorpusAsOneProgram, ConvertsAndRoundTripsThroughTheBlock) {
    ConvertAndRoundTrip(test::IlCorpusLines(), false);
}

// Runs when the real conversion library has been built next to the tests:
// every statement of the corpus is one the controller accepts (the MATH
// family through its expansion, which the library alone does not take).
TEST(CorpusStatements, AreValid) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    test::ScriptedUiServices ui;
    ReplaceVorbixLib(nullptr);
    ASSERT_TRUE(GetVorbixLib().IsLoaded());
    for (const TextEntry& row : test::IlRows(test::IlCorpusLines())) {
        if (row.kind != TextEntryKind::Statement) continue;
        if (!IsMathFamilyStatement(row.text)) {
            EXPECT_EQ(GetVorbixLib().IsValidStatement(row.text), 1) << row.text;
        }
        EXPECT_GT(GetVorbixLib().GetStepCount(row.text), 0) << row.text;
    }
    ReplaceVorbixLib(nullptr);
}

// The operand kinds of a catalogue row, in operand order.
std::vector<int32_t> OperandShape(int32_t mnemonicRow) {
    std::vector<int32_t> shape;
    const InstrMnemonicRow& row = InstrMnemonicTable[mnemonicRow];
    for (int32_t position = 1;; ++position) {
        const int32_t operand = FindOperandTableRow(row.code, position);
        if (operand < 0) break;
        shape.push_back(InstrOperandTable[operand].operandKind);
    }
    return shape;
}

// Every operand shape of the instructions drawn as boxes has a sample.
TEST(CorpusStatements, SampleEveryBoxOperandShape) {
    std::set<std::vector<int32_t>> sampled;
    for (const std::string& line : test::IlCorpusLines()) {
        const int32_t row = FindMnemonic(line.substr(0, line.find(' ')));
        if (row >= 0 && InstrMnemonicTable[row].kind == 13) sampled.insert(OperandShape(row));
    }
    for (int32_t row = 0; row < kInstrMnemonicCount; ++row) {
        if (InstrMnemonicTable[row].kind != 13) continue;
        EXPECT_TRUE(sampled.count(OperandShape(row)))
            << "no sample of the shape of " << InstrMnemonicTable[row].mnemonic;
    }
}

} // namespace
} // namespace qv
