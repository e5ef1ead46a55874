#pragma once
// A statement without operand that ends a rung: an input pin "IN" driven by
// the contact network on its left and no output. SMCS and JCS are this
// element with their own mnemonic; WDT builds on it. It is found by its
// mnemonic, never by a device.
#include "instructions/basic/CBasicBoxElement.h"

namespace qv {

class CInputMarker : public CBasicBoxElement {
public:
    CInputMarker(int32_t typeCode, const char* mnemonic);

    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    ViewPoint GetInputPoint() override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;
};

} // namespace qv
