// A cancel asked for while a transfer runs: as the chosen frame reaches the
// fake controller the cancel is requested; the transfer takes that frame's
// answer, sends nothing more and fails with the failure text of the step it
// was in.
#include "DataTransferSupport.h"
#include "TestProjects.h"
#include "core/services/CVorbixLib.h"
#include "link/CommentTransfer.h"
#include "link/ControllerTexts.h"
#include "link/DocumentTextTransfer.h"
#include "link/ElementMemoryTransfer.h"
#include "link/ParameterTransfer.h"
#include "link/ProgramReadTransfer.h"
#include "link/ProgramWriteTransfer.h"
#include "platform/ByteString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// A program of 300 code words: three blocks on a family-0 controller.
std::vector<std::string> LongProgram() {
    std::vector<std::string> texts;
    for (int32_t total = 0; total < 299;) {
        texts.push_back(texts.size() % 2 == 0 ? "LD X000" : "OUT Y000");
        total += GetVorbixLib().GetStepCount(texts.back());
    }
    return texts;
}

DeviceValueTable TransferCancelDTable() {
    DeviceValueTable t;
    t.name = "d";
    t.kind = ValueTableKind::D;
    t.firstDevice = 100;
    t.lastDevice = 229; // three pieces of 50, 50 and 30 registers
    for (int32_t n = t.firstDevice; n <= t.lastDevice; ++n)
        t.values.push_back(n);
    return t;
}

int32_t WritePrograms(DataBench& b) {
    ProgramWriteOptions options;
    options.projectPassword.readAllowed = 1;
    options.flashSaveStep = std::chrono::milliseconds(1);
    return WriteProgramToPlc(*b.doc, b.Online(), options, b.prompt, b.progress);
}

void WithProgram(DataBench& b) {
    AddTestProgram(*b.doc, ProgramKind::IL, "main", LongProgram());
    b.doc->ActivateProgram(0);
}

void WithComments(DataBench& b) {
    b.doc->commentCapacity = 300;
    b.Fake().SetWord(FakeController::Area::Data, 0xF082, 300);
    for (int32_t i = 0; i < 25; ++i) // three frames of 12, 12 and 1 records
        b.doc->GetDeviceComments().SetComment("M" + std::to_string(i), "m" + std::to_string(i));
}

// The controller holds what the write of prepare left.
std::function<void(DataBench&)> Written(std::function<void(DataBench&)> prepare,
                                        std::function<int32_t(DataBench&)> write) {
    return [prepare, write](DataBench& b) {
        if (prepare) prepare(b);
        ASSERT_EQ(write(b), 1) << b.Error();
    };
}

int32_t WriteComments(DataBench& b) {
    return WriteCommentsToPlc(*b.doc, ControllerTextsOf(*b.doc), b.Online(), b.prompt, b.progress);
}
int32_t WriteTables(DataBench& b) {
    return WriteElementTables(*b.doc, b.Online(), {TransferCancelDTable()}, b.prompt, b.progress);
}

struct CancelCase {
    const char* name;
    std::function<void(DataBench&)> prepare;
    std::function<int32_t(DataBench&)> run;
    // The cancel comes as the occurrence-th frame (from 0) of function
    // arrives.
    uint8_t function;
    size_t occurrence;
    int32_t text;
    // The failure text made of several texts, in place of text.
    std::string (*composed)() = nullptr;
};

// A parameter write cancelled after some of its frames on a family-0
// controller: cancelled, what the PLC took, its program untouched.
std::string SomeParametersWritten() {
    return Text(64530) + "\n" + Format(Text(64531).c_str(), Text(64535).c_str());
}

void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.name;
}

class TransferCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(TransferCancelTest, StopsAfterTheFrameInHandWithTheStepsText) {
    const CancelCase& c = GetParam();
    DataBench bench;
    ReplaceVorbixLib(nullptr);
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.doc->programCapacity = 8000;
    if (c.prepare) c.prepare(bench);
    if (::testing::Test::HasFatalFailure()) return;

    // Counted on the fake's thread; read once the hook is gone.
    size_t seen = 0, arrived = 0, arrivedAtCancel = 0;
    bench.Fake().SetArrival([&](const FakeController::Frame& frame) {
        ++arrived;
        if (frame.Function() == c.function && seen++ == c.occurrence) {
            arrivedAtCancel = arrived;
            bench.progress.RequestCancel();
        }
    });
    EXPECT_EQ(c.run(bench), 0);
    bench.Fake().SetArrival(nullptr);

    EXPECT_EQ(bench.Error(), c.composed ? c.composed() : Text(c.text));
    ASSERT_EQ(seen, c.occurrence + 1) << "the frame never came";
    EXPECT_EQ(arrived, arrivedAtCancel) << "a frame went out after the cancel";
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, TransferCancelTest,
    ::testing::Values(
        // Program write: header record, then blocks 0x65 of 120, 120 and 61 words.
        CancelCase{"program write, after the record", WithProgram, WritePrograms, 0x6A, 1, 61536},
        CancelCase{"program write, after block 1", WithProgram, WritePrograms, 0x65, 0, 61536},
        CancelCase{"program write, after the last block", WithProgram, WritePrograms, 0x65, 2, 61536},
        // Program read of the program written: open 0x67, record, pieces 0x66.
        CancelCase{"program read, after the open", Written(WithProgram, WritePrograms),
                   [](DataBench& b) { return ReadProgramsFromPlc(*b.doc, b.Online(), b.prompt, b.progress); },
                   0x67, 0, 61538},
        CancelCase{"program read, after piece 1", Written(WithProgram, WritePrograms),
                   [](DataBench& b) { return ReadProgramsFromPlc(*b.doc, b.Online(), b.prompt, b.progress); },
                   0x66, 0, 61538},
        // Comments: record frames 0x6A, then the count word.
        CancelCase{"comment write, after frame 1", WithComments, WriteComments, 0x6A, 0, 61534},
        CancelCase{"comment write, after the last frame", WithComments, WriteComments, 0x6A, 2, 61534},
        // Comment read: level, count, capacity, then record frames (0x6B).
        CancelCase{"comment read, after the count", Written(WithComments, WriteComments),
                   [](DataBench& b) { return ReadCommentsFromPlc(*b.doc, b.Online(), b.prompt, b.progress); },
                   0x6B, 1, 61539},
        CancelCase{"comment read, after record frame 1", Written(WithComments, WriteComments),
                   [](DataBench& b) { return ReadCommentsFromPlc(*b.doc, b.Online(), b.prompt, b.progress); },
                   0x6B, 3, 61539},
        // Parameters: words 0xF082, 0xF083, 0xF084, 0xF0B0 (0x6A), then the
        // analog block (0x10).
        CancelCase{
            "parameter write, after the comment capacity", nullptr,
            [](DataBench& b) { return WriteParametersToPlc(*b.doc, b.Online(), {}, b.prompt, b.progress); },
            0x6A, 0, 0, SomeParametersWritten},
        CancelCase{
            "parameter write, after the module list", nullptr,
            [](DataBench& b) { return WriteParametersToPlc(*b.doc, b.Online(), {}, b.prompt, b.progress); },
            0x6A, 3, 0, SomeParametersWritten},
        CancelCase{
            "parameter read, after the comment capacity", nullptr,
            [](DataBench& b) { return ReadParametersFromPlc(*b.doc, b.Online(), b.prompt, b.progress); },
            0x6B, 1, 61541},
        // Element tables: count 0, header (0x6A), pieces (0x10), count.
        CancelCase{"element write, after the header", nullptr, WriteTables, 0x6A, 1, 61489},
        CancelCase{"element write, after piece 1", nullptr, WriteTables, 0x10, 0, 61489},
        CancelCase{"element write, after the last piece", nullptr, WriteTables, 0x10, 2, 61489},
        CancelCase{"element read, after the header", Written(nullptr, WriteTables),
                   [](DataBench& b) {
                       std::optional<std::vector<DeviceValueTable>> tables;
                       return ReadElementTables(*b.doc, b.Online(), b.prompt, b.progress, tables);
                   },
                   0x6B, 2, 61489},
        CancelCase{"element read, after piece 1", Written(nullptr, WriteTables),
                   [](DataBench& b) {
                       std::optional<std::vector<DeviceValueTable>> tables;
                       return ReadElementTables(*b.doc, b.Online(), b.prompt, b.progress, tables);
                   },
                   0x03, 0, 61489},
        // Document texts: 13 blocks written (0x10), 130 texts read (0x03).
        CancelCase{"document write, after block 5", nullptr,
                   [](DataBench& b) {
                       return WriteDocumentTexts(*b.doc, ControllerTextsOf(*b.doc).documents, b.Online(),
                                                 b.prompt, b.progress);
                   },
                   0x10, 4, 61576},
        CancelCase{"document read, after text 10", nullptr,
                   [](DataBench& b) { return ReadDocumentTexts(*b.doc, b.Online(), b.prompt, b.progress); },
                   0x03, 9, 61576}));

// A cancel asked for before the transfer starts sends nothing at all.
TEST(TransferCancel, RequestedBeforeTheStartSendsNothing) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.progress.RequestCancel();
    EXPECT_EQ(ReadDocumentTexts(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(kDocumentReadErrorText));
    EXPECT_TRUE(bench.Fake().Frames().empty());
}

} // namespace
} // namespace qv::test
