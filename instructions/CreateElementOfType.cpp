#include "instructions/CreateElementOfType.h"

#include "instructions/CInstrAND.h"
#include "instructions/CInstrM.h"
#include "instructions/CInstrOR.h"
#include "instructions/CInstrS.h"
#include "instructions/CInstrX.h"
#include "instructions/CInstrY.h"

namespace qv {

std::unique_ptr<CElement> CreateElementOfType(int32_t typeCode) {
    switch (typeCode) {
    case ElementType::X:
        return std::make_unique<CInstrX>();
    case ElementType::Y:
        return std::make_unique<CInstrY>();
    case ElementType::M:
        return std::make_unique<CInstrM>();
    case ElementType::S:
        return std::make_unique<CInstrS>();
    case ElementType::And:
        return std::make_unique<CInstrAND>();
    case ElementType::Or:
        return std::make_unique<CInstrOR>();
    default:
        return nullptr;
    }
}

} // namespace qv
