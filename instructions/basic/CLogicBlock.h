#pragma once
// The AND and OR blocks: a variable number of boolean inputs (the main input
// and 1 to 14 extra pins) and one output. When a network is compiled they turn
// their inputs into AND/OR statements of the contacts on their pins, ANB/ORB
// after a nested pin network, and the stack instructions between the
// branches that follow them. The two differ only in the contact text they ask
// for and the block step after a nested pin.
#include "core/element/CElement.h"

namespace qv {

inline constexpr int32_t kMinLogicPins = 1;
inline constexpr int32_t kMaxLogicPins = 14;

class CLogicBlock : public CElement {
public:
    CLogicBlock(int32_t typeCode, std::string_view mnemonic);

    void MergeLinksFrom(CElement* other) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    int32_t Validate() override;
    int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                  int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    ViewPoint GetInputPinPoint(int32_t pin) override;
    ViewPoint GetOutputPoint() override;
    ViewPoint GetInputPoint() override;
    int32_t LayoutTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                       int32_t asInput) override;
    int32_t CalcTextWidth() override;
    int32_t ShowComment(int32_t shown) override;
    // The block with its input stubs and labels; no live values.
    void Draw(DrawContext& dc) override;

    bool IsAndBlock() const { return m_typeCode == ElementType::And; }

private:
    // The contact that a pin tests: from the pin's element along main inputs,
    // past AND, OR and INV blocks (which make the pin nested) and box
    // instructions; null on a network that would not pass Validate.
    CElement* FindPinContact(CElement* pinElement, bool& nested) const;
};

} // namespace qv
