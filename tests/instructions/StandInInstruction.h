#pragma once
// A box instruction for the framework tests, until the instruction classes
// exist: it names its catalogue code by its current mnemonic, maps roles to
// operand positions as given, saves the shared layout it is given, and is the
// standard box of its catalogue shape (height, drawing, operand hit test).
#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"
#include "core/services/CVorbixLib.h"

#include <map>

namespace qv::test {

class StandInInstruction : public CElement {
public:
    StandInInstruction(int32_t typeCode, const char* mnemonic, std::map<int32_t, int32_t> positions,
                       ElementRecordLayout layout = {})
        : m_positions(std::move(positions)), m_layout(layout) {
        m_typeCode = typeCode;
        m_mnemonic = mnemonic;
        InitShapeFlags();
    }

    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override {
        int32_t row = FindMnemonic(m_mnemonic);
        if (row >= 0) code = InstrMnemonicTable[row].code;
        auto it = m_positions.find(role);
        if (it != m_positions.end()) position = it->second;
    }
    int32_t Save(ElementRecordWriter& writer) override { return SaveLayout(writer, m_layout); }
    int32_t Load(ElementRecordReader& reader) override { return LoadLayout(reader, m_layout); }
    int32_t ShowComment(int32_t shown) override {
        const int32_t rows = ShapeOperands().Rows();
        return SetHeightFor(shown, 120 + 30 * rows, 60 + 30 * rows);
    }
    void Draw(DrawContext& dc) override { DrawStandardBox(dc, ShapeOperands()); }
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override {
        return HitTestStandardBoxOperand(point, editPosition, editWidth, role, ShapeOperands());
    }
    int32_t GetStatementText(std::string& out) override {
        out = m_mnemonic;
        for (int32_t role : kAllRoles)
            if (!RoleOperand(role)->empty()) out += " " + *RoleOperand(role);
        return GetVorbixLib().IsValidStatement(out);
    }

private:
    std::map<int32_t, int32_t> m_positions;
    ElementRecordLayout m_layout;
};

} // namespace qv::test
