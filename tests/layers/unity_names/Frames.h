#pragma once
// A header that one file of the target includes and another does not.
namespace fx {

inline constexpr int kReplyLength = 8;

inline int Rows(int count) {
    return count;
}

namespace Item {
enum : int { Project = 0, Comments = 1 };
}

} // namespace fx
