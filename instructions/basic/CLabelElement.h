#pragma once
// A label standing alone in its network: a pointer label P10 or an interrupt
// label I001. The label text is the element's mnemonic: both what is drawn
// and the statement. It is found by its text in a device search as well as
// in an instruction search, and its record keeps the text only.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CLabelElement : public CStandAloneMarker {
public:
    CLabelElement(int32_t typeCode, const char* label) : CStandAloneMarker(typeCode, label, false) {}

    int32_t MatchDevice(const std::string& text, int32_t) override { return text == m_mnemonic ? 1 : 0; }
    // A label shows no comment, also while comments are shown.
    void Draw(DrawContext& dc) override { DrawPlainBox(dc, false); }
};

} // namespace qv
