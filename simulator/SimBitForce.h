#pragma once
// Inverting a bit device from the ladder editor while the program runs: on
// the controller over the link (read the coil, write its opposite), or in the
// simulator's memory image. A state that could not be read is never guessed:
// a failed coil read or a simulator image that stays busy writes nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class CModbusMaster;

// The coil functions forcing needs (a Modbus master on the main frame's link).
class CoilLink {
public:
    virtual ~CoilLink() = default;
    // 1 on success: ceil(count / 8) bytes, lowest coil in bit 0.
    virtual int32_t ReadCoils(uint8_t station, uint16_t address, int32_t count, uint8_t* destination) = 0;
    virtual int32_t WriteCoil(uint8_t station, uint16_t address, int32_t on) = 0;
};

// CoilLink over a Modbus master.
class ModbusCoilLink : public CoilLink {
public:
    explicit ModbusCoilLink(CModbusMaster& master) : m_master(master) {}
    int32_t ReadCoils(uint8_t station, uint16_t address, int32_t count, uint8_t* destination) override;
    int32_t WriteCoil(uint8_t station, uint16_t address, int32_t on) override;

private:
    CModbusMaster& m_master;
};

// The simulator's memory image, guarded by the event it shares with the
// simulation and monitor threads.
class SimulatedImage {
public:
    virtual ~SimulatedImage() = default;
    // Waits up to timeoutMs for the image; false when the wait timed out.
    virtual bool AcquireImage(int32_t timeoutMs) = 0;
    virtual void ReleaseImage() = 0;
    virtual int32_t ReadOperand(const std::string& device) = 0;
    virtual void WriteOperand(const std::string& device, int32_t value) = 0;
};

inline constexpr int32_t kSimulatedImageWaitMs = 10000;
// "无效元件名称!": the device has no coil address.
inline constexpr int32_t kInvalidDeviceMessage = 61483;

enum class ForceResult : int32_t {
    Forced = 0,       // the bit now holds the opposite state
    NotForceable = 1, // no bit device (over the link the message was shown)
    ReadFailed = 2,   // the coil state could not be read: nothing written
    TimedOut = 3,     // the simulator image stayed busy: nothing written
    WriteFailed = 4,  // the write was refused (the link reported it)
};

// The device of a cell text: the text up to its first blank.
std::string ForcedDevice(std::string_view cellText);

// Over the link: reads the 8 coils from the device's address rounded down to
// a multiple of 8 and writes the opposite of its bit. A device without coil
// address shows message 61483.
ForceResult ForceBitOverLink(std::string_view device, uint8_t station, CoilLink& link);
// In the simulator: inverts the operand (0 becomes 1, anything else 0); a
// device without coil address is left alone without a message.
ForceResult ForceBitInSimulator(std::string_view device, SimulatedImage& image);

} // namespace qv
