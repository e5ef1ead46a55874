#pragma once
// The inversion block: one boolean input, one boolean output and the
// statement INV, which inverts the result of the logic before it. Like an AND
// or OR block it makes an AND/OR pin nested and, among the branches after a
// contact, counts as a branch that needs the stack instructions.
#include "core/element/CElement.h"

namespace qv {

class CInstrINV : public CElement {
public:
    CInstrINV();

    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    int32_t Validate() override;
    int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                  int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    ViewPoint GetOutputPoint() override;
    ViewPoint GetInputPoint() override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;
};

} // namespace qv
