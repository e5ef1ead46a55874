#include "editors/ladder/BitForcing.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/CoilAddress.h"
#include "link/CModbusMaster.h"
#include "platform/UiServices.h"

namespace qv {

int32_t ModbusCoilLink::ReadCoils(uint8_t station, uint16_t address, int32_t count, uint8_t* destination) {
    return m_master.ReadCoils(station, address, count, destination);
}

int32_t ModbusCoilLink::WriteCoil(uint8_t station, uint16_t address, int32_t on) {
    return m_master.WriteCoil(station, address, on);
}

std::string ForcedDevice(std::string_view cellText) {
    return std::string(cellText.substr(0, cellText.find(' ')));
}

ForceResult ForceBitOverLink(std::string_view device, uint8_t station, CoilLink& link) {
    int32_t address = 0;
    if (!GetDeviceCoilAddress(device, address)) {
        Ui().MessageBox(ResourceString(kInvalidDeviceMessage), "", MsgBox::Ok | MsgBox::IconError);
        return ForceResult::NotForceable;
    }
    uint8_t states[1] = {0};
    // The reply of a failed read says nothing about the coil: writing 1
    // regardless would switch on an output the user may have wanted off.
    if (!link.ReadCoils(station, uint16_t(address - address % 8), 8, states)) return ForceResult::ReadFailed;
    const int32_t on = (states[0] >> (address % 8)) & 1 ? 0 : 1;
    return link.WriteCoil(station, uint16_t(address), on) ? ForceResult::Forced : ForceResult::WriteFailed;
}

ForceResult ForceBitInSimulator(std::string_view device, SimulatedImage& image) {
    int32_t address = 0;
    if (!GetDeviceCoilAddress(device, address)) return ForceResult::NotForceable;
    // Changing the image while the simulation thread still holds it would
    // race with its scan.
    if (!image.AcquireImage(kSimulatedImageWaitMs)) return ForceResult::TimedOut;
    const std::string name(device);
    image.WriteOperand(name, image.ReadOperand(name) == 0 ? 1 : 0);
    image.ReleaseImage();
    return ForceResult::Forced;
}

} // namespace qv
