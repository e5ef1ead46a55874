#pragma once
// Whether a project fits a controller model: its expansion modules and
// analogue channels, the devices its programs use and the instructions they
// hold. The checks show nothing; their callers do.
#include "core/controller/ControllerModel.h"
#include "core/program/CProgramUnit.h"
#include "document/ControllerParameters.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// True when a base unit of modelCode can carry the analogue modules counted
// and, for a model without expansion, when the chain (chainLength modules)
// is empty.
bool CheckExpansionForModel(int32_t modelCode, const AnalogueCounters& counters, size_t chainLength);

// Device checks. Each walks the devices in order and stops at the first that
// the model's ranges lack (an empty text included), leaving it in failing;
// on success failing is emptied. Letters without a limit pass.
//   SmallModel: the small models' fixed ranges (families 2 and 3);
//   LargeModel / LargeModelNoW: the fixed ranges of the other models, with
//     W up to 9999 or without any W;
//   ModelRanges / ModelRangesW: the limits of ranges (families 4 and 5),
//     without any W or with W up to the W limit.
bool CheckDevicesSmallModel(std::vector<std::string> devices, std::string& failing);
bool CheckDevicesLargeModel(std::vector<std::string> devices, std::string& failing);
bool CheckDevicesLargeModelNoW(std::vector<std::string> devices, std::string& failing);
bool CheckDevicesModelRanges(std::vector<std::string> devices, std::string& failing,
                             const DeviceRanges& ranges);
bool CheckDevicesModelRangesW(std::vector<std::string> devices, std::string& failing,
                              const DeviceRanges& ranges);

// Instruction checks over the programs in list order. Sets 0, 1, 2, 3 and 5
// are true when no program holds an instruction excluded from the MV300,
// MV200, VB8, QH or base models, stopping at the first that does; set 4 is
// true as soon as a program uses an instruction only the VB8 models have
// (false for no programs).
using ProgramList = std::span<CProgramUnit* const>;
bool CheckInstructionSet0(ProgramList programs);
bool CheckInstructionSet1(ProgramList programs);
bool CheckInstructionSet2(ProgramList programs);
bool CheckInstructionSet3(ProgramList programs);
bool CheckInstructionSet4(ProgramList programs);
bool CheckInstructionSet5(ProgramList programs);

} // namespace qv
