#pragma once
// The firmware updater's exchanges with a controller's boot firmware over a
// serial port of its own (not the main frame's connection): the probe, the
// speed request, the pages of the image, the finish and the run request.
// The updater dialog runs them on its own worker thread; what they show or
// ask goes through FirmwareHost.
#include "link/CPlcLink.h"
#include "link/FirmwareImage.h"
#include "platform/SerialPorts.h"

#include <array>
#include <atomic>
#include <cstdint>

#include <string>
#include <vector>

namespace qv {

enum class FirmwareFamily { MV300, MV200, VA100 };

struct FirmwareFamilyInfo {
    const char* caption;
    const char* name;
    // The model code of the speed request.
    uint8_t modelCode;
    // The image file in the data folder.
    const char* imageFile;
    // Pages 4 to 63 (the boot pages) are not sent.
    bool keepsBootPages;
};

const FirmwareFamilyInfo& FirmwareInfo(FirmwareFamily family);
// MV300 family, else MV200 family, else VA100.
FirmwareFamily FirmwareFamilyOf(int32_t modelCode);

// The port name of a port list entry: "\\.\" before COM names longer than
// 4 characters (COM10 and up); a device path stays as it is.
std::string FirmwarePortName(const std::string& entry);
// The entries of the port list, one per present port: COMn for the standard
// port ttyS(n-1) up to COM32, else the device path (USB adapters).
std::vector<std::string> FirmwarePortEntries(const std::vector<SerialPortInfo>& present);
// Speed value 1-3 (the radio index + 1): 19200, 57600, 115200 baud.
uint32_t FirmwareBaud(int32_t speedValue);

// The requests, CRC-16 appended low byte first.
std::array<uint8_t, 6> BuildFirmwareSpeedRequest(uint8_t modelCode, uint8_t speedValue);
std::vector<uint8_t> BuildFirmwarePageRequest(int32_t page, const uint8_t* data);
std::array<uint8_t, 8> BuildFirmwareFinishRequest();
std::array<uint8_t, 5> BuildFirmwareRunRequest();

inline constexpr int32_t kMsgFirmwareWaiting = 63047; // formatted with the model name
inline constexpr uint32_t kFirmwareProbeBaud = 19200;
inline constexpr uint32_t kFirmwareProbeTimeoutMs = 30;
inline constexpr uint32_t kFirmwarePageTimeoutMs = 500;
inline constexpr uint32_t kFirmwareProbeWriteMs = 800;
// The one read of a probe: the probe timer's period.
inline constexpr uint32_t kFirmwareProbeReadMs = 50;
// Resends of a page answered wrongly.
inline constexpr int32_t kFirmwarePageResends = 3;

// The texts of the updater, with the family's name where it stands.
std::string FirmwareModeText(const char* name);
std::string FirmwarePageErrorText(int32_t page);
std::string FirmwareFailedText(const char* name);
std::string FirmwareSuccessText(const char* name);
inline constexpr const char* kFirmwareOpenFirstText = "Please open the COM first!";
inline constexpr const char* kFirmwareRunFailedText =
    "Failed to run the PLC,Please power off and re-up electricity after click OK!";
inline constexpr const char* kFirmwarePortBusyText = " is being used or can't be used!";
std::string FirmwareImageRefusedText(const std::string& path, FirmwareImage::Load load);

class FirmwareHost {
public:
    virtual ~FirmwareHost() = default;
    virtual void Message(const std::string& text) = 0;
    // A Yes/No question: true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The progress bar: its range 0..upper, shown or hidden, its position.
    virtual void SetProgressRange(int32_t upper) = 0;
    virtual void ShowProgress(bool shown) = 0;
    virtual void SetProgress(int32_t position) = 0;
};

// How an update ended, for the dialog's buttons.
enum class FirmwareOutcome {
    NotOpen,      // the port was not open: start button and port list back
    ImageRefused, // no usable image: as NotOpen, the port stays open
    ModeFailure,  // the speed request or a page failed: port closed, start back
    PageError,    // a page stayed wrong: port closed, start stays off
    Finished,     // the finish request was sent (whatever its answer): port closed
};

// How long the updater waits for the boot firmware: the controller's own
// times unless a caller (a test over a loaded machine) needs longer ones.
struct FirmwareTimeouts {
    uint32_t replyAtProbeSpeedMs = kFirmwareProbeTimeoutMs; // the speed request's reply
    uint32_t pageReplyMs = kFirmwarePageTimeoutMs;          // replies at the update speed
};

class FirmwareSession {
public:
    explicit FirmwareSession(FirmwareFamily family, FirmwareTimeouts timeouts = {})
        : m_family(family), m_timeouts(timeouts) {}

    FirmwareFamily Family() const { return m_family; }
    const FirmwareFamilyInfo& Info() const { return FirmwareInfo(m_family); }
    CPlcLink& Link() { return m_link; }
    bool PortOpen() const { return m_portOpen; }

    // Opens portName (as FirmwarePortName gives it) at 19200 baud, 8 data
    // bits, no parity, 1 stop bit, no handshaking; false when it
    // cannot be opened. An open port is kept.
    bool OpenPort(const std::string& portName);
    void ClosePort();
    // One probe: purges the received bytes, writes 0x55 and reads one byte;
    // true when the boot firmware answered 0xA5.
    bool Probe();
    // The update with image (already loaded: load is how that went) at
    // speedValue 1-3.
    FirmwareOutcome Update(const FirmwareImage& image, FirmwareImage::Load load, const std::string& imagePath,
                           int32_t speedValue, FirmwareHost& host);

private:
    // One page: true when answered rightly, at most three resends; failed
    // tells an exchange failure of the first send.
    bool SendPage(int32_t page, const uint8_t* data, bool& failed);
    FirmwareOutcome ModeFailure(FirmwareHost& host);

    FirmwareFamily m_family;
    FirmwareTimeouts m_timeouts;
    CPlcLink m_link;
    std::string m_portName;
    std::atomic<bool> m_portOpen{false};
};

} // namespace qv
