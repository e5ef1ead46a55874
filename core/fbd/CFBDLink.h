#pragma once
// A wire from the output of one block (the output element) to an input pin of
// another (the input element): pin 0 is the main input, pin n the extra pin
// n. Drawn as three segments; the route is recomputed from the two elements
// whenever it is needed. Stored as three int32: input element index, pin,
// output element index.
#include "core/element/ViewGeometry.h"

#include <cstdint>

namespace qv {

class CElement;
class ElementRecordReader;
class ElementRecordWriter;

class CFBDLink {
public:
    CFBDLink() = default;
    virtual ~CFBDLink() = default;
    CFBDLink(const CFBDLink&) = default;
    CFBDLink& operator=(const CFBDLink&) = default;

    void SetInputElement(CElement* element) { m_input = element; }
    CElement* GetInputElement() const { return m_input; }
    void SetOutputElement(CElement* element) { m_output = element; }
    CElement* GetOutputElement() const { return m_output; }

    // Recomputes the route start (the input pin), the two corners and the
    // route end (the output point).
    void UpdateRoute();
    bool HitTest(int32_t x, int32_t y);
    bool IntersectsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // The 12-byte record; the element indices are those of the elements'
    // index fields, which the network writer sets just before.
    void Write(ElementRecordWriter& writer) const;
    // Reads the record into the stored indices and the pin.
    bool Read(ElementRecordReader& reader);

    ViewPoint m_corner1, m_corner2, m_routeEnd, m_routeStart;
    int32_t m_storedInput = 0;
    int32_t m_storedOutput = 0;
    int32_t m_selected = 0;
    int32_t m_pin = 0;
    CElement* m_output = nullptr;
    CElement* m_input = nullptr;
};

} // namespace qv
