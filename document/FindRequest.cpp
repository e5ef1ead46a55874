/*
 * Packs the kind and direction of a search into one mode number, remembering whether a search has
 * been made.
 */
#include "document/FindRequest.h"

namespace qv {

FindRequest FindRequestBuilder::Next(int32_t kind, int32_t direction, const std::string& text) {
    FindRequest request;
    if (direction == FindDirection::FromStart)
        request.mode = kind * 10 + (firstSearch ? FindDirection::FromStart : FindDirection::Down);
    else
        request.mode = kind * 10 + direction;
    request.text = text;
    // An upward or downward search clears this too, so a later FromStart request of kind 1 gives
    // mode 11, not 12.
    firstSearch = false;
    return request;
}

} // namespace qv
