#include "Frames.h"

namespace fx {

int ReplyBytes() {
    return kReplyLength;
}

} // namespace fx
