/*
 * Runs a firmware update over a serial port and builds the requests, port names and texts it
 * needs. A session opens the port at the probe speed and can probe for the boot firmware. Update
 * then keeps a fixed order: image check, speed request, reopening at the chosen speed, pages,
 * finish and, if the user agrees, run. These steps share the link and the open flag. Once the
 * speed request has been tried, Update ends with the port closed, so another update needs OpenPort
 * again.
 */
#include "link/FirmwareUpdate.h"

#include "core/controller/ModelFamilies.h"
#include "link/ReplyCrc.h"

namespace qv {

namespace {

// Indexed by the value of FirmwareFamily, so the rows must keep the order of that enum. The model
// code is separate from the index: VA100 is row 2 but has code 1.
constexpr FirmwareFamilyInfo kFamilies[] = {
    {"MV300_Update V2.030", "MV300", 3, "firmware/mv300.bin", true},
    {"MV200_Update V1.920", "MV200", 2, "firmware/mv200.bin", false},
    {"VA100_Update V1.9", "VA100", 1, "firmware/va100.bin", false},
};

constexpr uint8_t kProbeByte = 0x55;
constexpr uint8_t kProbeAnswer = 0xA5;
constexpr uint32_t kQueueSize = 2048;
constexpr uint32_t kSpeedReplyLength = 5;
constexpr uint32_t kPageReplyLength = 6;
constexpr uint32_t kFinishReplyLength = 5;
constexpr uint32_t kRunReplyLength = 5;

} // namespace

const FirmwareFamilyInfo& FirmwareInfo(FirmwareFamily family) {
    return kFamilies[size_t(family)];
}

FirmwareFamily FirmwareFamilyOf(int32_t modelCode) {
    if (IsModelMV300(modelCode)) return FirmwareFamily::MV300;
    if (IsModelMV200(modelCode)) return FirmwareFamily::MV200;
    return FirmwareFamily::VA100;
}

std::string FirmwarePortName(const std::string& entry) {
    if (!entry.empty() && entry.front() == '/') return entry;
    return entry.size() > 4 ? "\\\\.\\" + entry : entry;
}

std::vector<std::string> FirmwarePortEntries(const std::vector<SerialPortInfo>& present) {
    std::vector<std::string> entries;
    for (const SerialPortInfo& port : present) {
        int number = -1;
        // At most two digits may follow ttyS, which also keeps stoi within range. ttyS0 gives COM1
        // and ttyS31 gives COM32; ttyS32 passes this test but not the limit of 32 below, so it
        // keeps its device path.
        if (port.name.rfind("ttyS", 0) == 0 && port.name.size() > 4 &&
            port.name.find_first_not_of("0123456789", 4) == std::string::npos && port.name.size() <= 6)
            number = std::stoi(port.name.substr(4));
        entries.push_back(number >= 0 && number < 32 ? "COM" + std::to_string(number + 1) : port.device);
    }
    return entries;
}

uint32_t FirmwareBaud(int32_t speedValue) {
    switch (speedValue) {
    case 1:
        return 19200;
    case 2:
        return 57600;
    default:
        return 115200;
    }
}

std::array<uint8_t, 6> BuildFirmwareSpeedRequest(uint8_t modelCode, uint8_t speedValue) {
    std::array<uint8_t, 6> r{0x02, 0x3B, modelCode, speedValue};
    AppendFrameCrc(r.data(), 4);
    return r;
}

// The frame is 1030 bytes: 4 of header, 1024 of data and 2 of CRC. The page number goes low byte
// first, so page 300 (0x012C) is sent as 2C 01. data must point to a full 1024 bytes, even for a
// short last page.
std::vector<uint8_t> BuildFirmwarePageRequest(int32_t page, const uint8_t* data) {
    std::vector<uint8_t> r(kFirmwarePageSize + 6);
    r[0] = 0x01;
    r[1] = 0x05;
    r[2] = uint8_t(page & 0xFF);
    r[3] = uint8_t((page >> 8) & 0xFF);
    std::copy(data, data + kFirmwarePageSize, r.begin() + 4);
    AppendFrameCrc(r.data(), kFirmwarePageSize + 4);
    return r;
}

std::array<uint8_t, 8> BuildFirmwareFinishRequest() {
    std::array<uint8_t, 8> r{0x01, 0x07, 0x01, 0x03, 0x55, 0xAA};
    AppendFrameCrc(r.data(), 6);
    return r;
}

std::array<uint8_t, 5> BuildFirmwareRunRequest() {
    std::array<uint8_t, 5> r{0x01, 0x06, 0x01};
    AppendFrameCrc(r.data(), 3);
    return r;
}

std::string FirmwareModeText(const char* name) {
    return std::string("Make sure the ") + name + " is in the update mode!";
}

std::string FirmwarePageErrorText(int32_t page) {
    return "write " + std::to_string(page) + " page error";
}

std::string FirmwareFailedText(const char* name) {
    return std::string("The ") + name + " is failed to update,please try it again!";
}

std::string FirmwareSuccessText(const char* name) {
    return std::string("The ") + name + " is update successful,do you want to run the PLC?";
}

std::string FirmwareImageRefusedText(const std::string& path, FirmwareImage::Load load) {
    switch (load) {
    case FirmwareImage::Load::Empty:
        return "The firmware file " + path + " is empty!";
    case FirmwareImage::Load::TooLarge:
        return "The firmware file " + path + " is larger than 1 MB!";
    default:
        return "The firmware file " + path + " can't be read!";
    }
}

// With a port already open this returns true whatever portName is, so changing ports takes
// ClosePort first. The name is kept because Update reopens the same port at another speed.
bool FirmwareSession::OpenPort(const std::string& portName) {
    if (m_portOpen) return true;
    if (m_link.InitComm(portName, kFirmwareProbeBaud, 8, 0, 1.0f, m_timeouts.replyAtProbeSpeedMs, kQueueSize,
                        kQueueSize) != 1)
        return false;
    m_link.SetupHandshaking(EHandshakeOff);
    m_portName = portName;
    m_portOpen = true;
    return true;
}

void FirmwareSession::ClosePort() {
    m_portOpen = false;
    m_link.Close();
}

bool FirmwareSession::Probe() {
    if (!m_portOpen) return false;
    // A byte left from before could otherwise be taken for the answer to this probe.
    m_link.clear();
    const uint8_t probe = kProbeByte;
    if (m_link.Write(&probe, 1, nullptr, nullptr, kFirmwareProbeWriteMs) != 0) return false;
    uint8_t answer = 0;
    uint32_t read = 0;
    return m_link.Read(&answer, 1, &read, nullptr, kFirmwareProbeReadMs) == 0 && read == 1 &&
           answer == kProbeAnswer;
}

// Sends at most four times, the first plus three resends. An exchange error on the first send sets
// failed, which Update treats as a mode failure. On a resend it only uses up an attempt, and
// running out of attempts leaves failed false, which Update treats as a page error.
bool FirmwareSession::SendPage(int32_t page, const uint8_t* data, bool& failed) {
    const std::vector<uint8_t> request = BuildFirmwarePageRequest(page, data);
    failed = false;
    for (int32_t attempt = 0; attempt <= kFirmwarePageResends; ++attempt) {
        // Zeroed for each attempt, so bytes of an earlier reply can't pass for the answer to this
        // one.
        uint8_t reply[kPageReplyLength] = {};
        const ErrType result =
            m_link.CommandSend(request.data(), uint32_t(request.size()), reply, sizeof reply);
        if (result != eErrNone && attempt == 0) {
            failed = true;
            return false;
        }
        // A resend whose exchange fails counts as a wrong answer.
        if (result == eErrNone && reply[1] == 0x05 && reply[2] == request[2] && reply[3] == request[3])
            return true;
    }
    return false;
}

FirmwareOutcome FirmwareSession::ModeFailure(FirmwareHost& host) {
    host.ShowProgress(false);
    host.Message(FirmwareModeText(Info().name));
    ClosePort();
    return FirmwareOutcome::ModeFailure;
}

FirmwareOutcome FirmwareSession::Update(const FirmwareImage& image, FirmwareImage::Load load,
                                        const std::string& imagePath, int32_t speedValue,
                                        FirmwareHost& host) {
    const FirmwareFamilyInfo& info = Info();
    // An image that is not there (or cannot be staged) is never replaced by
    // nothing: the controller's firmware is only touched with a whole image.
    if (load != FirmwareImage::Load::Ok) {
        host.Message(FirmwareImageRefusedText(imagePath, load));
        return FirmwareOutcome::ImageRefused;
    }
    const std::vector<int32_t> pages = FirmwarePagesToSend(image.PageCount(), info.keepsBootPages);
    host.SetProgressRange(int32_t(pages.size()));
    if (!m_portOpen) {
        host.Message(kFirmwareOpenFirstText);
        return FirmwareOutcome::NotOpen;
    }
    m_link.clear();
    host.ShowProgress(true);
    host.SetProgress(0);

    // Anything outside 1 to 3 becomes 3, so the value sent to the controller and the baud rate
    // chosen below agree: 0 goes out as 3 and the port reopens at 115200.
    const uint8_t speed = uint8_t(speedValue >= 1 && speedValue <= 3 ? speedValue : 3);
    const std::array<uint8_t, 6> speedRequest = BuildFirmwareSpeedRequest(info.modelCode, speed);
    uint8_t speedReply[kSpeedReplyLength] = {};
    if (m_link.CommandSend(speedRequest.data(), uint32_t(speedRequest.size()), speedReply,
                           sizeof speedReply) != eErrNone ||
        speedReply[1] != 0x3B || speedReply[2] != info.modelCode)
        return ModeFailure(host);

    // The speed request still went out at the probe speed. The port switches only after the
    // controller has confirmed it, and from here on the page timeout replaces the probe one.
    m_link.Close();
    m_link.InitComm(m_portName, FirmwareBaud(speed), 8, 0, 1.0f, m_timeouts.pageReplyMs, kQueueSize,
                    kQueueSize);

    int32_t sent = 0;
    for (int32_t page : pages) {
        bool failed = false;
        if (!SendPage(page, image.Page(page), failed)) {
            if (failed) return ModeFailure(host);
            host.Message(FirmwarePageErrorText(page));
            ClosePort();
            return FirmwareOutcome::PageError;
        }
        // Counts pages sent, not page numbers, to match the range set above: with the boot pages
        // kept, page 64 is the fifth sent and gives position 5.
        host.SetProgress(++sent);
    }

    const std::array<uint8_t, 8> finish = BuildFirmwareFinishRequest();
    uint8_t finishReply[kFinishReplyLength] = {};
    // A failed or wrong answer to the finish request shows a message and skips the run question,
    // but the outcome is still Finished.
    if (m_link.CommandSend(finish.data(), uint32_t(finish.size()), finishReply, sizeof finishReply) !=
            eErrNone ||
        finishReply[1] != 0x07 || finishReply[2] != 0x01) {
        host.Message(FirmwareFailedText(info.name));
    } else if (host.AskYesNo(FirmwareSuccessText(info.name))) {
        const std::array<uint8_t, 5> run = BuildFirmwareRunRequest();
        uint8_t runReply[kRunReplyLength] = {};
        if (m_link.CommandSend(run.data(), uint32_t(run.size()), runReply, sizeof runReply) != eErrNone ||
            runReply[1] != 0x06 || runReply[2] != 0x01)
            host.Message(kFirmwareRunFailedText);
    }
    host.ShowProgress(false);
    ClosePort();
    return FirmwareOutcome::Finished;
}

} // namespace qv
