#pragma once
// The controller's identification values as the main frame keeps them: the
// four identification bytes read from the controller when the connection is
// made, and the values the identification dialogs leave for the next
// program write (controllers of families 2 to 5 take them with the program).
#include <array>
#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgIdChangesAfterWrite = 62776; // "程序写入后ID将改变!"

struct StationIdentifications {
    // As read from the controller at connection.
    std::array<uint8_t, 4> controller{};
    // The single value of the one-value dialog.
    int32_t pendingStation = 0;
    // The four values of the four-value dialog.
    std::array<int32_t, 4> pendingPorts{};
};

// Whether the controller has a fourth port with its own identification: the
// VA100 (family 3) and MV200 (family 4) have three ports, so their fourth
// value is shown greyed and never sent.
bool HasFourthIdentifiedPort(int32_t family);

// Whether the identification dialogs keep their values: a controller of
// family 2 to 5 is connected.
bool KeepsPendingIdentifications(bool connected, int32_t family);

// OK of the one-value dialog: keeps value when connected to a controller of
// family 2 to 5; true when the user is to be told that the identification
// changes with the next program write (the value differs from station).
bool AcceptStationIdentification(StationIdentifications& ids, bool connected, int32_t family, int32_t value,
                                 uint8_t station);
// OK of the four-value dialog: keeps the values likewise; true when any
// differs from the controller's identification byte of its port.
bool AcceptPortIdentifications(StationIdentifications& ids, bool connected, int32_t family,
                               const std::array<int32_t, 4>& values);

} // namespace qv
