#pragma once
// What a fake controller holds and how it answers one request: the memory
// image (program, data, register and coil areas of 64 Ki entries each), the
// run state, station, password, identification code and masked-transfer
// state, and the answer to every request of the link protocol in binary form.
// Not thread-safe: FakeController guards it.
#include "support/FakeCanGateway.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::test {

class FakeControllerImage {
public:
    enum class Area { Program, Data, Register, Coil };

    FakeControllerImage();

    // The reply to a whole binary request (CRC checked and removed), without
    // its CRC; empty: no answer (a frame to another station).
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& request);

    uint16_t Word(Area area, uint16_t address) const;
    void SetWord(Area area, uint16_t address, uint16_t value);

    // Settings.
    uint8_t station = 1; // the station the line's port answers on
    // The port (0-3) the line is on: its station-number command (sub-codes
    // 1, 5, 6, 7) moves the station the controller answers on.
    int linePort = 0;
    // The station number of each port, as the port query (0x12) reports
    // them; the line's port holds station.
    std::array<uint8_t, 4> portStations{1, 1, 1, 1};
    int32_t family = 0;
    // The controller password as 4 bytes (the 8 digits read as one number,
    // most significant first); level 0: none.
    std::array<uint8_t, 4> password{};
    uint16_t passwordLevel = 0;
    uint32_t controllerId = 0; // set by "PW" sub-function 1
    bool hasControllerId = false;
    // The coil and register addresses the controller's model has, as
    // ascending (start, count) spans; a read or write touching any other
    // address gets an illegal-address exception. Off (every address
    // answers) until set.
    using AddressSpans = std::vector<std::pair<uint32_t, uint32_t>>;
    bool modelAddressesOnly = false;
    AddressSpans coilSpans;
    AddressSpans registerSpans;

    // State the requests change.
    bool running = false;
    bool unlocked = false;
    uint8_t transferMask = 0; // of the open masked transfer; 0: none open
    bool transferOpen = false;
    uint16_t lastProgramIdHigh = 0; // the half sent by the last "PW" sub-function 4
    size_t flashSaves = 0;
    size_t clears = 0;
    // Program words 0x65 wrote, by address (unmasked), for the tests that
    // look at what a write sent.
    std::vector<std::pair<uint16_t, uint16_t>> programWrites;

    // The eight cam tables of an MV300 controller (0x20 writes one: header,
    // blocks of points, end; 0x21 reads one the same way). A write takes
    // effect at its end frame.
    struct CamTable {
        int32_t modeIndex = 0;
        int32_t cycleLength = 0;
        int32_t value1093 = 0;
        int32_t value1022 = 0;
        int32_t pointCount = 0;
        std::array<int32_t, 128> master{};
        std::array<int32_t, 128> slave{};
        bool operator==(const CamTable&) const = default;
    };
    std::array<CamTable, 8> camTables{};

    // The CANopen gateway (functions 0x30-0x32).
    FakeCanGateway canGateway;

    // The level word (data 0xF0EA) follows the password: the level, plus 4
    // once the password was given on this connection.
    void UpdateLevelWord();

private:
    bool HasAddresses(Area area, uint32_t address, uint32_t count) const;
    std::vector<uint8_t> SystemCommand(const std::vector<uint8_t>& r);
    std::vector<uint8_t> TransferOpen(const std::vector<uint8_t>& r);
    std::vector<uint8_t> Identification(const std::vector<uint8_t>& r);
    std::vector<uint8_t> Password(const std::vector<uint8_t>& r);
    std::vector<uint8_t> Patch(const std::vector<uint8_t>& r);
    std::vector<uint8_t> CamWrite(const std::vector<uint8_t>& r);
    std::vector<uint8_t> CamRead(const std::vector<uint8_t>& r);
    CamTable m_camPending;
    int32_t m_camPendingTable = -1;
    int32_t m_camReadTable = -1;
    void Clear();

    std::vector<uint16_t>& Words(Area area);
    const std::vector<uint16_t>& Words(Area area) const;
    std::array<std::vector<uint16_t>, 4> m_areas;
};

} // namespace qv::test
