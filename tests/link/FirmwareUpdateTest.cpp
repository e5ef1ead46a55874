// The firmware updater's exchanges against a fake boot loader over a
// pseudo-terminal: the probe, the speed request and the reopened port, the
// pages with their resends, the finish and the run request, and the images
// it refuses.
#include "link/FirmwareUpdate.h"
#include "support/AsciiFrame.h"
#include "support/FakeBootLoader.h"
#include "support/PtyPair.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace qv::test {
namespace {

using Request = FakeBootLoader::Request;
using Texts = std::vector<std::string>;

// Stands in for the update dialog: it stores each call in order and answers the run question from
// answerYes, so a test can compare the whole course of an update afterwards.
class RecordingFirmwareHost : public FirmwareHost {
public:
    explicit RecordingFirmwareHost(PtyPair& pty) : m_pty(pty) {}
    void Message(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        // The line speed has to be read while the question is open, because the session has closed
        // its port by the time Update returns.
        baudAtQuestion = m_pty.CurrentLineFormat().baud;
        return answerYes;
    }
    void SetProgressRange(int32_t upper) override { range = upper; }
    void ShowProgress(bool on) override { shown.push_back(on); }
    void SetProgress(int32_t position) override { positions.push_back(position); }

    Texts messages;
    Texts questions;
    bool answerYes = true;
    // No update sets -1, so a range that was never set stays distinguishable from a real one such
    // as 1 or 359.
    int32_t range = -1;
    // Keeps the order of the calls: true then false is a bar shown and taken away, a lone true is
    // a bar left standing.
    std::vector<bool> shown;
    std::vector<int32_t> positions;
    uint32_t baudAtQuestion = 0;

private:
    // Held by reference, so the pseudo-terminal must outlive the host.
    PtyPair& m_pty;
};

// A synthetic image: byte i is a pattern of i, so pages differ.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    // i * 7 alone repeats every 256 bytes and would make all pages of 1024 bytes equal. Adding i /
    // 1024 shifts each page by its number: byte 0 is 0, byte 1024 is 7168 + 1, stored as 1. The
    // pattern comes round again after 256 pages.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + i / 1024);
    return bytes;
}

// Joins the fake boot loader and the session under test at the two ends of one pseudo-terminal.
// Faults are set on boot before Open, which starts its thread; Update then runs the whole
// exchange. The pty is declared first because boot and host are built from it, and so it is also
// destroyed last.
struct BootRig {
    PtyPair pty;
    FakeBootLoader boot{pty};
    FirmwareSession session;
    RecordingFirmwareHost host{pty};
    FirmwareImage image;

    // Replies wait seconds, not the controller's 30 ms: the fake boot loader
    // is a thread of a possibly busy machine. Only silent cases wait them out.
    explicit BootRig(FirmwareFamily family) : session(family, FirmwareTimeouts{3000, 3000}) {}
    // Closes the session's end, then stops the boot loader's thread, while the pseudo-terminal
    // both use still exists.
    ~BootRig() {
        session.ClosePort();
        boot.Stop();
    }
    // Returns true only once a probe was answered, so a test that asserts it starts with an open
    // port and a boot loader in update mode. A refused image, a port that doesn't open or 30
    // seconds without an answer give false.
    bool Open(size_t imageSize) {
        if (image.Assign(Pattern(imageSize)) != FirmwareImage::Load::Ok) return false;
        boot.Start();
        if (!pty.Ok() || !session.OpenPort(pty.SlavePath())) return false;
        // Probes go on until the boot firmware answers, as the probe timer's do
        // (a guard of many seconds, for a busy machine).
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < guard)
            if (session.Probe()) return true;
        return false;
    }
    // Load::Ok can be passed as it is because Open has already assigned the image. The path is
    // only a label here, no such file is read.
    FirmwareOutcome Update(int32_t speed = 3) {
        return session.Update(image, FirmwareImage::Load::Ok, "firmware/x.bin", speed, host);
    }
};

// The end is excluded: Range(0, 4) gives 0, 1, 2, 3, and equal bounds give an empty list.
std::vector<int32_t> Range(int32_t first, int32_t end) {
    std::vector<int32_t> v;
    for (int32_t i = first; i < end; ++i)
        v.push_back(i);
    return v;
}

TEST(FirmwareUpdate, Mv300SendsTheFirstFourPagesThenFromPage64) {
    BootRig rig(FirmwareFamily::MV300);
    ASSERT_TRUE(rig.Open(429056));
    // 429056 is 419 * 1024, so the last page is full and needs no padding.
    EXPECT_EQ(rig.image.PageCount(), 419);
    EXPECT_EQ(rig.Update(), FirmwareOutcome::Finished);

    std::vector<int32_t> pages = Range(0, 4);
    for (int32_t p : Range(64, 419))
        pages.push_back(p);
    EXPECT_EQ(rig.boot.PageRequests(), pages);
    // Pages 4 to 63 are skipped: 4 + (419 - 64) = 359 pages are sent. The bar counts pages sent,
    // not page numbers, and its positions run from 0 to 359, one more than the pages.
    EXPECT_EQ(rig.host.range, 359);
    EXPECT_EQ(rig.host.positions, Range(0, 360));
    EXPECT_EQ(rig.host.shown, (std::vector<bool>{true, false}));
    // The third byte is the model code, 3 for the MV300, and the fourth is the speed choice, which
    // also happens to be 3 here.
    EXPECT_EQ(rig.boot.SpeedRequest(), WithCrc({0x02, 0x3B, 0x03, 0x03}));
    EXPECT_EQ(rig.host.questions, Texts{"The MV300 is update successful,do you want to run the PLC?"});
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.boot.Finishes(), 1u);
    EXPECT_EQ(rig.boot.Runs(), 1u);
    EXPECT_FALSE(rig.session.PortOpen());
    const std::vector<uint8_t> image = Pattern(429056);
    // The skip doesn't shift the data: page 418 must still carry the image bytes from 418 * 1024
    // on.
    EXPECT_EQ(rig.boot.Pages().at(418), std::vector<uint8_t>(image.begin() + 418 * 1024, image.end()));
}

// 2500 bytes are two full pages and 452 bytes, so the third page ends in 572 bytes of 0xFF.
TEST(FirmwareUpdate, TheLastPageIsPaddedWithFf) {
    BootRig rig(FirmwareFamily::MV200);
    ASSERT_TRUE(rig.Open(2500));
    rig.host.answerYes = false;
    EXPECT_EQ(rig.Update(), FirmwareOutcome::Finished);
    EXPECT_EQ(rig.boot.PageRequests(), Range(0, 3));
    const std::vector<uint8_t> image = Pattern(2500);
    std::vector<uint8_t> last(1024, 0xFF);
    std::copy(image.begin() + 2048, image.end(), last.begin());
    EXPECT_EQ(rig.boot.Pages().at(2), last);
    EXPECT_EQ(rig.boot.Runs(), 0u); // No: the controller is not started
}

TEST(FirmwareUpdate, TheSpeedChosenIsSentAndThePortReopenedAtIt) {
    const struct {
        int32_t speed;
        uint32_t baud;
    } cases[] = {{1, 19200}, {2, 57600}, {3, 115200}};
    // Speed 1 is 19200, the rate the port is opened at anyway, so only speeds 2 and 3 prove that
    // the rate changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        BootRig rig(FirmwareFamily::VA100);
        ASSERT_TRUE(rig.Open(1024));
        EXPECT_EQ(rig.Update(c.speed), FirmwareOutcome::Finished);
        EXPECT_EQ(rig.boot.SpeedRequest(), WithCrc({0x02, 0x3B, 0x01, uint8_t(c.speed)}));
        EXPECT_EQ(rig.host.baudAtQuestion, c.baud);
    }
}

// The first sending and three resends make four tries. Three wrong replies leave the fourth try to
// succeed and page 2 follows; a fourth wrong reply ends the update at page 1 with no finish
// request.
TEST(FirmwareUpdate, AWronglyAnsweredPageIsSentAtMostThreeTimesMore) {
    const struct {
        int32_t wrong;
        FirmwareOutcome outcome;
        std::vector<int32_t> requests;
    } cases[] = {
        {3, FirmwareOutcome::Finished, {0, 1, 1, 1, 1, 2}},
        {4, FirmwareOutcome::PageError, {0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong);
        BootRig rig(FirmwareFamily::MV200);
        rig.boot.WrongPageReplies(1, c.wrong);
        ASSERT_TRUE(rig.Open(3 * 1024));
        EXPECT_EQ(rig.Update(), c.outcome);
        EXPECT_EQ(rig.boot.PageRequests(), c.requests);
        EXPECT_FALSE(rig.session.PortOpen());
        if (c.outcome == FirmwareOutcome::PageError) {
            EXPECT_EQ(rig.host.messages, Texts{"write 1 page error"});
            EXPECT_EQ(rig.boot.Finishes(), 0u);
            // The bar stays as it was.
            EXPECT_EQ(rig.host.shown, std::vector<bool>{true});
        }
    }
}

// Silence or a wrong model before the first page is accepted counts as the controller not being in
// update mode. Once the pages are through, the outcome is Finished even when the finish or run
// request fails, so the message is the only sign of that failure.
TEST(FirmwareUpdate, FailuresOfTheBootLoader) {
    const struct {
        const char* name;
        FirmwareFamily family;
        std::function<void(FakeBootLoader&)> setup;
        FirmwareOutcome outcome;
        Texts messages;
    } cases[] = {
        {"speed request unanswered",
         FirmwareFamily::MV300,
         [](FakeBootLoader& b) { b.Silence(Request::Speed); },
         FirmwareOutcome::ModeFailure,
         {"Make sure the MV300 is in the update mode!"}},
        {"speed reply of another model",
         FirmwareFamily::MV200,
         [](FakeBootLoader& b) { b.SetModelCode(3); },
         FirmwareOutcome::ModeFailure,
         {"Make sure the MV200 is in the update mode!"}},
        {"first page unanswered",
         FirmwareFamily::VA100,
         [](FakeBootLoader& b) { b.Silence(Request::Page); },
         FirmwareOutcome::ModeFailure,
         {"Make sure the VA100 is in the update mode!"}},
        {"finish refused",
         FirmwareFamily::MV200,
         [](FakeBootLoader& b) { b.FailFinish(); },
         FirmwareOutcome::Finished,
         {"The MV200 is failed to update,please try it again!"}},
        {"finish unanswered",
         FirmwareFamily::MV300,
         [](FakeBootLoader& b) { b.Silence(Request::Finish); },
         FirmwareOutcome::Finished,
         {"The MV300 is failed to update,please try it again!"}},
        {"run unanswered",
         FirmwareFamily::MV200,
         [](FakeBootLoader& b) { b.Silence(Request::Run); },
         FirmwareOutcome::Finished,
         {"Failed to run the PLC,Please power off and re-up electricity after click OK!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BootRig rig(c.family);
        // The fault is set before Open starts the boot loader. None of these faults touches the
        // probe, so Open still succeeds and the failure shows up in Update.
        c.setup(rig.boot);
        ASSERT_TRUE(rig.Open(2048));
        EXPECT_EQ(rig.Update(), c.outcome);
        EXPECT_EQ(rig.host.messages, c.messages);
        EXPECT_FALSE(rig.session.PortOpen());
        // The bar is taken away in all these cases, unlike after a page error. Calling back()
        // relies on Update having shown it at least once.
        EXPECT_EQ(rig.host.shown.back(), false);
    }
}

TEST(FirmwareUpdate, AnImageMissingEmptyOrTooLargeIsRefusedBeforeTheSpeedRequest) {
    TempDir dir;
    const std::string missing = dir.Path() + "/none.bin";
    const std::string empty = dir.Path() + "/empty.bin";
    const std::string large = dir.Path() + "/large.bin";
    const std::string full = dir.Path() + "/full.bin";
    std::ofstream(empty, std::ios::binary).close();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. One byte over the limit must be refused, while the limit itself still
    // loads as 1024 pages.
    std::ofstream(large, std::ios::binary) << std::string(kFirmwareImageLimit + 1, 'x');
    std::ofstream(full, std::ios::binary) << std::string(kFirmwareImageLimit, 'x');

    FirmwareImage image;
    EXPECT_EQ(image.LoadFile(full), FirmwareImage::Load::Ok);
    EXPECT_EQ(image.PageCount(), 1024);
    const struct {
        std::string path;
        FirmwareImage::Load load;
        std::string message;
    } cases[] = {
        {missing, FirmwareImage::Load::Missing, "The firmware file " + missing + " can't be read!"},
        {empty, FirmwareImage::Load::Empty, "The firmware file " + empty + " is empty!"},
        {large, FirmwareImage::Load::TooLarge, "The firmware file " + large + " is larger than 1 MB!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        BootRig rig(FirmwareFamily::MV200);
        ASSERT_TRUE(rig.Open(1024));
        EXPECT_EQ(rig.image.LoadFile(c.path), c.load);
        // Update learns of the failed load through the result passed in, and builds its message
        // from that and the path.
        EXPECT_EQ(rig.session.Update(rig.image, c.load, c.path, 3, rig.host), FirmwareOutcome::ImageRefused);
        EXPECT_EQ(rig.host.messages, Texts{c.message});
        EXPECT_TRUE(rig.boot.SpeedRequest().empty());
        // A refused image leaves the port open, unlike failures from the speed request on, which
        // close it.
        EXPECT_TRUE(rig.session.PortOpen());
    }
}

TEST(FirmwareUpdate, ProbeAndPort) {
    BootRig rig(FirmwareFamily::MV200);
    rig.boot.SetUpdateMode(false);
    // Started directly, since Open would go on probing a silent boot loader until its 30 second
    // guard ran out.
    rig.boot.Start();
    // Not open yet: no probe, and an update asks for the port.
    EXPECT_FALSE(rig.session.Probe());
    ASSERT_EQ(rig.image.Assign(Pattern(1024)), FirmwareImage::Load::Ok);
    EXPECT_EQ(rig.Update(), FirmwareOutcome::NotOpen);
    EXPECT_EQ(rig.host.messages, Texts{"Please open the COM first!"});
    EXPECT_EQ(rig.host.range, 1);

    ASSERT_TRUE(rig.session.OpenPort(rig.pty.SlavePath()));
    EXPECT_EQ(rig.pty.CurrentLineFormat().baud, 19200u);
    EXPECT_FALSE(rig.session.Probe()); // a controller not in update mode is silent
    // The count is 1 although Probe was called twice: the call on the closed port sent nothing.
    EXPECT_EQ(rig.boot.Probes(), 1u);

    FirmwareSession other(FirmwareFamily::MV200);
    EXPECT_FALSE(other.OpenPort("/dev/qorven-no-such-port"));
    EXPECT_FALSE(other.PortOpen());
}

TEST(FirmwareUpdate, FamilyPortNameAndTexts) {
    EXPECT_EQ(FirmwareFamilyOf(0x1201), FirmwareFamily::MV300);
    EXPECT_EQ(FirmwareFamilyOf(0x1101), FirmwareFamily::MV200);
    EXPECT_EQ(FirmwareFamilyOf(0x1000), FirmwareFamily::VA100);
    EXPECT_STREQ(FirmwareInfo(FirmwareFamily::MV300).caption, "MV300_Update V2.030");
    EXPECT_STREQ(FirmwareInfo(FirmwareFamily::MV200).caption, "MV200_Update V1.920");
    EXPECT_STREQ(FirmwareInfo(FirmwareFamily::VA100).caption, "VA100_Update V1.9");
    EXPECT_EQ(FirmwarePortName("COM1"), "COM1");
    EXPECT_EQ(FirmwarePortName("COM9"), "COM9");
    // Windows opens ports above COM9 only through the device prefix, so it is added from COM10 on.
    // Names that aren't COM ports pass unchanged.
    EXPECT_EQ(FirmwarePortName("COM10"), "\\\\.\\COM10");
    EXPECT_EQ(FirmwarePortName("COM32"), "\\\\.\\COM32");
    EXPECT_EQ(FirmwarePortName("/dev/ttyUSB0"), "/dev/ttyUSB0");
    // WithCrc appends two bytes to the six given, so its elements 6 and 7 are the checksum that
    // ends the request.
    EXPECT_EQ(BuildFirmwareFinishRequest(), (std::array<uint8_t, 8>{0x01, 0x07, 0x01, 0x03, 0x55, 0xAA,
                                                                    WithCrc({1, 7, 1, 3, 0x55, 0xAA})[6],
                                                                    WithCrc({1, 7, 1, 3, 0x55, 0xAA})[7]}));
}

// The port list names the standard ports by their COM names and the others
// (USB adapters) by their device paths, in the order the system lists them.
TEST(FirmwareUpdate, PortEntriesOfThePresentPorts) {
    // The COM number is the ttyS number plus one, up to ttyS31 as COM32. ttyS32 is past that range
    // and keeps its path, as do the adapters, with or without USB ids.
    const std::vector<SerialPortInfo> present = {
        {"ttyS0", "/dev/ttyS0", "", 0, 0},     {"ttyS31", "/dev/ttyS31", "", 0, 0},
        {"ttyS32", "/dev/ttyS32", "", 0, 0},   {"ttyUSB0", "/dev/ttyUSB0", "", 0x067B, 0x2303},
        {"ttyACM0", "/dev/ttyACM0", "", 0, 0},
    };
    EXPECT_EQ(FirmwarePortEntries(present),
              (std::vector<std::string>{"COM1", "COM32", "/dev/ttyS32", "/dev/ttyUSB0", "/dev/ttyACM0"}));
    EXPECT_TRUE(FirmwarePortEntries({}).empty());
}

} // namespace
} // namespace qv::test
