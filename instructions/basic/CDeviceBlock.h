#pragma once
// A bit device as a block of an FBD network: a contact on its output side
// (head of a contact chain, input of an AND or OR block) and, except for X, a
// coil on its input side. The device text, with the "P" or "F" of an edge
// contact, is the element's mnemonic. The X, Y, M and S blocks differ only in
// their type code, default device and coil; the timer and counter blocks
// build on the same contact texts, chain emission and coil step.
#include "core/element/CElement.h"

namespace qv {

class CDeviceBlock : public CElement {
public:
    enum class CoilKind { None, Plain, Invertible };

    CDeviceBlock(int32_t typeCode, std::string_view device, CoilKind coil);

    void MergeLinksFrom(CElement* other) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    std::string GetOrText() override;
    int32_t Validate() override;
    std::string GetAndText() override;
    int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                  int32_t direct) override;
    int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    ViewPoint GetOutputPoint() override;
    ViewPoint GetInputPoint() override;
    int32_t GetStatementText(std::string& out) override;
    int32_t ShowComment(int32_t shown) override;
    // The device box: the device text, the coil input (with the negation
    // circle of an inverted coil), the contact output (with the circle of an
    // inverted contact) and, while monitoring, ON or OFF.
    void Draw(DrawContext& dc) override;

    CoilKind Coil() const { return m_coil; }

    // The text of the device state last drawn while monitoring.
    std::string m_stateText;

protected:
    // The text colour of a device that is on while monitoring.
    static constexpr Colour kOnTextColour = Rgb(0, 0, 255);

    // The coil statement: OUT (or OUTI) and the device.
    virtual std::string CoilStatement();
    // The statement prefix of the contact kind: 0 head, 1 AND, 2 OR.
    std::string ContactPrefix(int32_t use) const;
    // Sets the edge flags that go with a contact kind read from a record.
    void ApplyContactKind();
    // The instruction search of find: a contact mnemonic of this kind.
    bool MatchesContactMnemonic(const std::string& text) const;

private:
    CoilKind m_coil;
};

} // namespace qv
