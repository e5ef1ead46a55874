#pragma once
// The Modbus request the MBUS wizard builds for one slave and function: its
// bytes, the length of the expected response, the checks of the frame page's
// fields and the MOV instructions that load the request into the send area.
#include "wizards/GeneratedNetwork.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::wizards {

// Positions of the frame page's function list and their function codes.
enum MbusFunction : int32_t {
    ReadCoils = 0,
    ReadRegisters,
    WriteCoil,
    WriteRegister,
    WriteCoils,
    WriteRegisters
};
int32_t MbusFunctionCode(int32_t position);

struct MbusRequest {
    int32_t slave = 1;
    int32_t function = ReadCoils;
    std::string startAddress = "0"; // hexadecimal
    int32_t quantity = 1;
    // The values of the list's rows as typed (written coils and registers).
    std::vector<std::string> values;
};

struct MbusFrame {
    std::vector<uint8_t> bytes;
    int32_t responseLength = 0;
};

// The request bytes (no check sum) and the response length.
MbusFrame BuildMbusFrame(const MbusRequest& request);

// The largest quantity one frame of the function carries: 2000 coils read,
// 125 registers read, 1968 coils and 123 registers written; 0 for the
// single writes, which take no quantity.
int32_t MbusQuantityLimit(int32_t function);

// The first row (counted from 0) whose value the function cannot write
// (coils 0 or 1, registers 0 to 65535, decimal digits only); -1 when all
// are good or the function writes nothing.
int32_t FirstBadMbusValue(int32_t function, const std::vector<std::string>& values);

// The MOVs that load the frame into the send area D(sendArea) with the
// index of list position 'indexPosition': one per byte in 8-bit mode, one per
// pair of bytes (low byte first) in 16-bit mode. The start address bytes go
// as hexadecimal constants, the others as decimal ones, except that a 16-bit
// word above 32767 goes as a hexadecimal constant, which a 16-bit register
// holds where the decimal one would not.
std::vector<WizardOutput> MbusFrameMoves(const MbusFrame& frame, bool sixteenBitMode, int32_t sendArea,
                                         int32_t indexPosition);

} // namespace qv::wizards
