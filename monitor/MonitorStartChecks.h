#pragma once
// The controller checks before monitoring starts, as link-worker steps: the
// controller's model code (register D8001) must be of the project's model
// families, and its password level decides whether the password is asked;
// the typed password then unlocks the controller. Each step gives the
// message of its failure (0: none).
#include "monitor/MonitorCycle.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kMonitorModelUnreadableText = 62731; // "读PLC机型失败!"
inline constexpr int32_t kMonitorModelMismatchText = 62733;
inline constexpr int32_t kMonitorLevelUnreadableText = 62722; // "读密码标号出错!"
inline constexpr int32_t kMonitorWrongPasswordText = 62727;   // "密码出错 !"

struct MonitorStartState {
    int32_t message = 0;
    int32_t modelCode = -1;
    // The level word, raised by 1020 from 5 on (5 reads as 0x401).
    int32_t level = -1;
};

// Reads the model code, then the password level.
MonitorStartState ReadMonitorStartState(const MonitorExchange& exchange, uint8_t station);
// Whether the controller's code and the project's agree on every family test.
bool ModelFamiliesAgree(int32_t controllerCode, int32_t projectCode);
// Reading needs the password at level 1, or at the stored level 0x401 until
// the document holds that it was given.
bool MonitorPasswordNeeded(int32_t level, bool passwordGiven);
// Exactly eight hexadecimal digits; any other text is never sent.
bool IsControllerPasswordText(const std::string& password);
// Sends the unlock request; 0 when the controller took the password.
int32_t UnlockController(const MonitorExchange& exchange, uint8_t station, const std::string& password);

} // namespace qv
