// Its own constant of a name that Frames.h declares too.
namespace fx {
namespace {

constexpr int kReplyLength = 4;

} // namespace

int WriteBytes() {
    return kReplyLength;
}

} // namespace fx
