#pragma once
// Writing one cam table to an MV300 controller (function 0x20) and reading
// it back (0x21): the checks first (an MV300 model, cam version 8 or later,
// the controller stopped, with the user's leave when it runs), then the
// header, the points in blocks of at most 16 and the end frame, and the
// offer to start a controller the command stopped. Integers travel most
// significant byte first. The frames carry the mode, cycle, reference and
// parameter A of a table with its points; parameters B and C stay in the
// dialog and in cam files, and both transfers say so when they succeed. Runs on the online worker; everything
// it shows or asks goes through the host. The table frames are sent under the link's lock, so no other
// exchange comes between them, and the link checks every reply against its request (CamReplyLength): a short,
// late or foreign reply fails the command with 61489.
//
// A read hands its table over only once the end frame was answered: a
// failure part way, a dropped link included, leaves the dialog's table as
// it was.
#include "document/CamTableSet.h"
#include "link/OnlineState.h"
#include "link/StopRestartSteps.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgCamNoData = 68501;        // "No data Entered!"
inline constexpr int32_t kMsgCamBadPointCount = 68502; // "error": a header with more than 128 points
inline constexpr int32_t kMsgCamNotMv300 = 62827;      // "QH机型无此功能!"
inline constexpr int32_t kMsgCamOldVersion = 62828;    // "PLC版本太旧，不支持此功能!"
// Success: the controller's table has no place for parameters B and C
// (1142, 1144), so a write says they were not sent and a read that their
// fields show the window's own values.
inline constexpr int32_t kMsgCamWrittenWithoutBc = 70650;
inline constexpr int32_t kMsgCamReadWithoutBc = 70651;
// The stop question of a read, which names the read.
inline constexpr int32_t kMsgCamStopForRead = 70652;
inline constexpr int32_t kCamMinVersion = 8;
inline constexpr uint16_t kCamModelRegister = 0x6279;
inline constexpr uint16_t kCamVersionRegister = 0x627A;
inline constexpr int32_t kCamBlockPoints = 16;

// Messages, the run/stop questions and the run-state pane of the cam table
// transfers.
class CamTransferHost : public StopRestartHost {};

// The values of the header frame, as the controls hold them.
struct CamHeaderValues {
    int32_t modeIndex = 0;
    int32_t cycleLength = 0;
    int32_t value1093 = 0;
    int32_t value1022 = 0;
    bool operator==(const CamHeaderValues&) const = default;
};

using CamPoints = std::array<int32_t, kCamPointCount>;

struct CamTableWrite {
    int32_t table = 0;
    CamHeaderValues header;
    int32_t pointCount = 0;
    CamPoints master{};
    CamPoints slave{};
};

struct CamTableRead {
    bool taken = false; // the end frame was answered: the rest holds the table
    CamHeaderValues header;
    int32_t pointCount = 0;
    // The points read; 0 past pointCount.
    CamPoints master{};
    CamPoints slave{};
};

// Frames, each ending in its CRC (low byte first).
int32_t ReadBigEndian32(const uint8_t* bytes);
std::vector<uint8_t> CamHeaderFrame(uint8_t station, int32_t table, const CamHeaderValues& header,
                                    int32_t pointCount);
std::vector<uint8_t> CamPointFrame(uint8_t station, const CamPoints& master, const CamPoints& slave,
                                   int32_t first, int32_t count);
std::vector<uint8_t> CamEndFrame(uint8_t station, uint8_t function, int32_t table);
std::vector<uint8_t> CamHeaderRequest(uint8_t station, int32_t table);
std::vector<uint8_t> CamPointRequest(uint8_t station, int32_t first, int32_t count);

// What the write command refuses before it reaches the line: 68501 for a
// table without points; when the largest master value of the 128 rows (0 at
// least) is not the cycle value, 68505 for one above it and 68506 for one
// short of it (both shown with the cycle value); 0 otherwise.
int32_t CamWriteRefusal(const CamPoints& master, int32_t pointCount, int32_t cycleValue);

// true when the table was written.
bool WriteCamTableToPlc(OnlineState& online, CamTransferHost& host, const CamTableWrite& write);
CamTableRead ReadCamTableFromPlc(OnlineState& online, CamTransferHost& host, int32_t table);

} // namespace qv
