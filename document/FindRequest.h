#pragma once
// The request the find dialog passes to the active editor: the mode is ten
// times the kind of search (0 device, 1 instruction) plus the direction
// (0 upwards, 1 downwards, 2 from the beginning of the program).
#include <cstdint>
#include <string>

namespace qv {

struct FindRequest {
    int32_t mode = 0;
    std::string text;
};

namespace FindDirection {
enum : int32_t { Up = 0, Down = 1, FromStart = 2 };
}

// The find dialog's state between presses of Find next: only the first
// search from the beginning starts there, later ones go on downwards from
// the hit until Rearm.
class FindRequestBuilder {
public:
    FindRequest Next(int32_t kind, int32_t direction, const std::string& text);
    void Rearm() { firstSearch = true; }
    bool IsFirstSearch() const { return firstSearch; }

private:
    bool firstSearch = true;
};

} // namespace qv
