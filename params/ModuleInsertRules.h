#pragma once
// Whether an expansion module may go into the chain at a place: the order of
// the KVX02 and KVX03 series, and the analogue limits of the model's class.
// Each rule answers 0 when the insertion is allowed, else the message that
// refuses it.
#include "core/controller/ExpansionModule.h"
#include "document/ControllerParameters.h"

#include <cstdint>
#include <span>

namespace qv {

inline constexpr int32_t kMsgKvx03AfterKvx02 = 62718; // "无法在KVX02扩展模块后插入KVX03扩展模块!"
inline constexpr int32_t kMsgKvx02BeforeKvx03 = 62719; // "无法在KVX03扩展模块前插入KVX02扩展模块!"
inline constexpr int32_t kMsgCannotInsertModule = 62720; // "无法插入此扩展模块!"

// The model classes of the analogue limits: V the VB8, MV200 and MV300
// families; S the QH family and the codes whose bits 6 and 7 give less than
// 0x80; L the rest.
enum class ModelClass { V, S, L };
ModelClass ModelClassOf(int32_t modelCode);

// The series rule for a module of series 2 or 3 (ModuleSeriesOf) to go
// after chain position selected (-1: after the base unit). A KVX03 module
// may follow no KVX02 module; a KVX02 module may precede no KVX03 or KVX04
// module and is never taken by class V models.
int32_t CheckSeriesOrder(int32_t series, std::span<const ExpansionModule> chain, int32_t selected,
                         int32_t modelCode);

// The analogue limits for a module of kind (digital kinds too: a class V
// model without expansion takes none) against the chain's counters.
int32_t CheckAnalogLimits(int32_t modelCode, int32_t kind, const AnalogueCounters& counters);

} // namespace qv
