#pragma once
// The identification values of the parameter dialog's ID and password page:
// one value on older controllers, four on newer ones. The page only keeps
// them for the next program write, as the identification dialogs do.
#include "link/StationIdentifications.h"

#include <array>
#include <cstdint>

namespace qv {

// Whether the page shows four values: the station-number command's rule of
// family and firmware, and on family 5 also a hardware version above 11.
bool PageUsesFourIdValues(int32_t family, int32_t hardware, int32_t firmware);

// The page's start values: the four pending values, or in the one-value
// case the pending single value and the pending values 2 to 4.
std::array<int32_t, 4> PageIdValues(const StationIdentifications& ids, bool fourValues);

// The dialog's OK for the page: when connected to a controller of family 2
// to 5 the first value becomes the pending single value and value 1, the
// others values 2 to 4. True when the user is to be told that the
// identification changes with the next program write.
bool AcceptPageIdValues(StationIdentifications& ids, bool connected, int32_t family,
                        const std::array<int32_t, 4>& values);

} // namespace qv
