#pragma once
// The window's-thread check armed on the test's thread for the life of the
// object: code that paints, shows a message box, fills the error list or
// changes the project from any other thread fails the running test.
#include "platform/UiThreadCheck.h"

#include <gtest/gtest.h>

namespace qv::test {

class ArmedWindowThreadCheck {
public:
    ArmedWindowThreadCheck() {
        SetUiThreadViolationHandler(
            [](const char* where) { ADD_FAILURE() << where << " ran off the window's thread"; });
        ArmUiThreadCheck();
    }
    ~ArmedWindowThreadCheck() {
        DisarmUiThreadCheck();
        SetUiThreadViolationHandler({});
    }
    ArmedWindowThreadCheck(const ArmedWindowThreadCheck&) = delete;
    ArmedWindowThreadCheck& operator=(const ArmedWindowThreadCheck&) = delete;
};

} // namespace qv::test
