// The chart editing operations of the chart view.
#include "editors/sfc/CSFCChart.h"

namespace qv {

int32_t CSFCChart::PlaceElement(int32_t, const std::string&, const std::string&, int32_t, int32_t) {
    return 1;
}
int32_t CSFCChart::DeleteElement(int32_t, int32_t) {
    return 1;
}
int32_t CSFCChart::InsertRows(int32_t) {
    return 2;
}
int32_t CSFCChart::InsertColumn(int32_t) {
    return 2;
}
// The element arrives by value as a unique_ptr, so the caller has given up ownership once the call
// is made and must not use its old pointer afterwards.
void CSFCChart::PasteElement(std::unique_ptr<CSFCElement>, int32_t, int32_t) {}
int32_t CSFCChart::CanMoveBetweenRows(int32_t, int32_t, int32_t, int32_t) const {
    return -1;
}
int32_t CSFCChart::QueryPlacement(int32_t, int32_t) const {
    return -1;
}
int32_t CSFCChart::ClassifyCellPair(const CSFCElement*, const CSFCElement*) const {
    return 0;
}
void CSFCChart::RemoveLine(int32_t, int32_t, int32_t, int32_t) {}

} // namespace qv
