#include "link/CModbusMaster.h"

namespace qv {

CModbusMaster::CModbusMaster(OnlineState& state) : m_link(state.link.get()), m_settings(&state.settings) {}
CModbusMaster::~CModbusMaster() = default;

int32_t CModbusMaster::ReadCoils(uint8_t, uint16_t, int32_t, uint8_t*) {
    return 0;
}
int32_t CModbusMaster::ReadRegisters(uint8_t, uint16_t, int32_t, uint8_t*) {
    return 0;
}
int32_t CModbusMaster::WriteCoil(uint8_t, uint16_t, int32_t) {
    return 0;
}
int32_t CModbusMaster::WriteRegister(uint8_t, uint16_t, uint16_t) {
    return 0;
}
int32_t CModbusMaster::WriteRegisters(uint8_t, uint16_t, int32_t, const uint16_t*) {
    return 0;
}
int32_t CModbusMaster::BlockSize() const {
    const int32_t family = m_settings->modelFamily.load();
    return family >= 2 && family <= 4 ? kBlockSmall : kBlockLarge;
}
bool CModbusMaster::Exchange(const uint8_t*, uint32_t, uint8_t*, uint32_t, int32_t, bool) {
    return false;
}

} // namespace qv
