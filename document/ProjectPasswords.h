#pragma once
// The project password and the program identification code. Lock states: 0
// none, 1 set and locked, 2 set and unlocked; a file stores only "none" or
// "set", so every password opens locked.
#include "core/program/CProgramUnit.h"

#include <cstdint>
#include <string>

namespace qv {

namespace LockState {
enum : int32_t { None = 0, Locked = 1, Unlocked = 2 };
}

struct ProjectPassword {
    int32_t state = LockState::None;
    int32_t failedAttempts = 0;
    int32_t level = 0;
    int32_t readAllowed = 1; // a new project can be read back from the controller
    std::string password = kNoProgramPassword;

    bool operator==(const ProjectPassword&) const = default;
};

struct IdentificationCode {
    int32_t state = LockState::None;
    int32_t failedAttempts = 0;
    std::string code = kNoProgramPassword;

    bool operator==(const IdentificationCode&) const = default;
};

} // namespace qv
