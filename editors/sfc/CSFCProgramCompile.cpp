// The compile of an SFC program: every block in list order into one step list.
#include "editors/sfc/CSFCProgram.h"

namespace qv {

// Placeholder until the compile lands: nothing compiles yet.
int32_t CSFCProgram::Compile() {
    return 0;
}

} // namespace qv
