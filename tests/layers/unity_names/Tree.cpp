/*
 * Returns the unscoped enumerator Project, 0, through a function-local using directive.
 */
#include "Frames.h"

namespace fx {

int FirstItem() {
    using namespace Item;
    return Project;
}

} // namespace fx
