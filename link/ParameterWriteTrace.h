#pragma once
// What a parameter write has changed in the controller so far, and the text
// that a cancel leaves as the write's failure: that it was cancelled, what
// the controller took before, and, once the write opened the masked transfer
// that the program write continues, that the controller may hold no program
// until the project is written again.
#include <string>

namespace qv {

struct ParameterWriteTrace {
    // The controller accepted the open frame (families 2-5).
    bool opened = false;
    // The station numbers went out.
    bool stationsWritten = false;
    // Parameter frames the controller took.
    int framesWritten = 0;
};

std::string ParameterWriteCancelText(const ParameterWriteTrace& trace);

} // namespace qv
