/*
 * Runs a ladder box from its descriptor: parsing, records, box layout and catalogue lookup read
 * the same forms and roles. SetFromStatement picks a form and sets the D and P flags from it, and
 * CurrentForm later maps those flags back to a form. Operand texts are reached by role, and a walk
 * over the descriptor's roles follows statement order. Load takes the flags from the record or,
 * where the record holds none, from the form that the stored mnemonic names.
 */
#include "instructions/CBoxInstruction.h"

#include "core/services/CVorbixLib.h"
#include "core/statement/OperandCoversDevice.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// Role numbers must keep the inputs below Out1, because this comparison alone decides on which
// side an operand counts.
bool IsOutputRole(int32_t role) {
    return role >= OperandRole::Out1;
}

// A null form text matches nothing; comparing the string with a null pointer would be undefined.
bool SameText(const char* form, const std::string& text) {
    return form && text == form;
}

} // namespace

// The descriptor is kept by reference, so it must outlive the box. The D flag is set directly
// below because SetDoubleWord returns at once for a class with 32-bit forms only.
CBoxInstruction::CBoxInstruction(const BoxDescriptor& descriptor) : m_descriptor(descriptor) {
    m_typeCode = descriptor.typeCode;
    m_mnemonic = descriptor.mnemonic;
    ShowComment(1);
    InitShapeFlags();
    // A class stored in its 32-bit form: the mnemonic carries the "D" already.
    if (OnlyDoubleWordForms()) m_doubleWord = 1;
    for (int32_t role : descriptor.roles)
        *RoleOperand(role) = kPlaceholderOperand;
    m_leftWidth = m_rightWidth = 0;
    // A box without operand columns: two empty columns of 15 around the box.
    const BoxOperands layout = Layout();
    if (layout.inputs == 0 && layout.outputs == 0) m_width = 120;
}

BoxOperands CBoxInstruction::Layout() const {
    BoxOperands layout;
    for (int32_t role : m_descriptor.roles)
        ++(IsOutputRole(role) ? layout.outputs : layout.inputs);
    return layout;
}

bool CBoxInstruction::HasRole(int32_t role) const {
    const BoxRoles& roles = m_descriptor.roles;
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

bool CBoxInstruction::OnlyDoubleWordForms() const {
    const BoxForms& forms = m_descriptor.forms;
    // The count test matters: all_of is true for an empty list, which would make a class without
    // forms count as 32-bit only.
    return forms.count > 0 &&
           std::all_of(forms.begin(), forms.end(), [](const BoxForm& f) { return f.doubleWord != 0; });
}

const BoxForm* CBoxInstruction::CurrentForm() const {
    const BoxForms& forms = m_descriptor.forms;
    // A match of both flags wins. With forms for D=0/P=0 and D=0/P=1 and a box at D=1/P=1, this
    // loop finds nothing and the next one returns the second form.
    for (const BoxForm& f : forms)
        if (f.doubleWord == m_doubleWord && f.pulse == m_pulse) return &f;
    // Classes without a 32-bit form ignore the D flag; a single-form class
    // has its one form whatever the flags.
    for (const BoxForm& f : forms)
        if (f.pulse == m_pulse) return &f;
    return forms.count > 0 ? forms.begin() : nullptr;
}

// Goes through the setters instead of the fields, so that the mnemonic can follow the flags.
void CBoxInstruction::TakeForm(const BoxForm& form) {
    SetPulse(form.pulse);
    SetDoubleWord(form.doubleWord);
}

void CBoxInstruction::SetFromStatement(const std::string& statement) {
    const BoxForms& forms = m_descriptor.forms;
    std::string word;
    switch (m_descriptor.formSource) {
    case BoxFormSource::FirstWord:
        // A word that names no form leaves the flags as they were, while the operands are still
        // replaced below.
        GetStatementWord(1, statement, word);
        for (const BoxForm& f : forms)
            if (SameText(f.text, word)) {
                TakeForm(f);
                break;
            }
        break;
    case BoxFormSource::SingleForm:
        TakeForm(*forms.begin());
        break;
    case BoxFormSource::WholeStatement:
        // The form text has to equal the complete statement here, not just its first word.
        for (const BoxForm& f : forms)
            if (SameText(f.text, statement)) {
                TakeForm(f);
                break;
            }
        break;
    }
    // Word 1 is the mnemonic, so the first role takes word 2, the second role word 3, and so on.
    int32_t n = 2;
    for (int32_t role : m_descriptor.roles) {
        GetStatementWord(n++, statement, word);
        *RoleOperand(role) = word;
        *RoleInvalidFlag(role) = 0;
    }
}

void CBoxInstruction::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) {
    const BoxForm* form = CurrentForm();
    // The caller's code stays as it was when the form has no catalogue number; likewise position
    // for a role the box lacks.
    if (form && form->classNumber >= 0) code = form->classNumber;
    if (m_descriptor.positionOneForEveryRole) {
        position = 1;
        return;
    }
    int32_t n = 1;
    for (int32_t r : m_descriptor.roles) {
        if (r == role) {
            position = n;
            return;
        }
        ++n;
    }
}

int32_t CBoxInstruction::MatchDevice(const std::string& text, int32_t mode) {
    // Any mode but 0 compares the mnemonic alone and ignores the operands.
    if (mode != 0) return m_mnemonic == text ? 1 : 0;
    // Inputs first, then outputs, each in order.
    for (int32_t role : kAllRoles) {
        if (!HasRole(role)) continue;
        const std::string& operand = *RoleOperand(role);
        if (operand == text || OperandCoversDevice(text, operand)) return 1;
    }
    std::vector<std::string> first, second;
    CollectDevices(first, second);
    return std::find(second.begin(), second.end(), text) != second.end() ? 1 : 0;
}

void CBoxInstruction::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    if (!m_descriptor.outputsWatchedAt32) {
        CElement::RegisterDevices(list);
        return;
    }
    // A 16-bit form has its inputs watched at 16 bits and its outputs at 32; a 32-bit form has
    // both at 32.
    const int32_t width = m_doubleWord ? 32 : 16;
    for (int32_t role : kAllRoles)
        if (*RoleInvalidFlag(role) == 0)
            CheckDeviceOperand(list, *RoleOperand(role), IsOutputRole(role) ? 32 : width);
}

// Save and Load share this layout, since a record can be read back only with the flags and operand
// counts it was written with.
ElementRecordLayout CBoxInstruction::RecordLayout() const {
    const BoxOperands layout = Layout();
    const BoxRecordFlags flags = m_descriptor.record;
    return ElementRecordLayout{flags == BoxRecordFlags::DP || flags == BoxRecordFlags::D,
                               flags == BoxRecordFlags::DP || flags == BoxRecordFlags::P, layout.inputs,
                               layout.outputs, true};
}

int32_t CBoxInstruction::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, RecordLayout());
}

int32_t CBoxInstruction::Load(ElementRecordReader& reader) {
    const ElementRecordLayout layout = RecordLayout();
    if (!LoadLayout(reader, layout)) return 0;
    // A flag the record does not hold comes from the form the stored
    // mnemonic names, so that the flags and the mnemonic agree again.
    for (const BoxForm& f : m_descriptor.forms)
        if (SameText(f.text, m_mnemonic)) {
            // The fields are written directly, since the setters could alter the mnemonic just
            // loaded. With record kind P, the pulse flag stays as read and only the D flag comes
            // from the form.
            if (!layout.doubleWordFlag) m_doubleWord = f.doubleWord;
            if (!layout.pulseFlag) m_pulse = f.pulse;
            break;
        }
    if (OnlyDoubleWordForms()) m_doubleWord = 1;
    return 1;
}

std::string CBoxInstruction::GetRoleOperand(int32_t role) {
    return HasRole(role) ? *RoleOperand(role) : std::string();
}

void CBoxInstruction::SetRoleOperand(const std::string& text, int32_t role) {
    if (HasRole(role)) *RoleOperand(role) = text;
}

int32_t CBoxInstruction::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                        int32_t& role) {
    return HitTestStandardBoxOperand(point, editPosition, editWidth, role, Layout());
}

ViewPoint CBoxInstruction::GetOutputPoint() {
    return m_descriptor.points == BoxPoints::SmallBox ? GetSmallBoxOutputPoint() : GetBoxOutputPoint();
}

ViewPoint CBoxInstruction::GetInputPoint() {
    return m_descriptor.points == BoxPoints::SmallBox ? GetSmallBoxInputPoint() : GetBoxInputPoint();
}

void CBoxInstruction::SetDoubleWord(int32_t on) {
    // A class with 32-bit forms only has no form to clear the flag to; its
    // mnemonic keeps the "D" it was built with.
    if (OnlyDoubleWordForms()) return;
    const char plain = m_descriptor.plainFirstLetter;
    if (plain == 0) {
        CElement::SetDoubleWord(on);
        return;
    }
    if ((on != 0) == (m_doubleWord != 0)) return;
    m_doubleWord = on ? 1 : 0;
    // Only the first letter changes, so the rest of the form survives: with 'W' as the plain
    // letter, "WANDP" becomes "DANDP" and back.
    if (!m_mnemonic.empty()) m_mnemonic[0] = on ? 'D' : plain;
}

int32_t CBoxInstruction::GetStatementText(std::string& out) {
    out = m_mnemonic;
    // Operands go out in the order SetFromStatement reads them, and out is filled even when the
    // library rejects the statement.
    for (int32_t role : m_descriptor.roles)
        out += " " + *RoleOperand(role);
    return GetVorbixLib().IsValidStatement(out);
}

int32_t CBoxInstruction::ShowComment(int32_t shown) {
    const BoxOperands layout = Layout();
    // Inputs and outputs share rows, so the longer side decides: two inputs and one output need 2
    // rows, giving the heights 180 and 120.
    const int32_t rows = std::max(layout.inputs, layout.outputs);
    return SetHeightFor(shown, 120 + 30 * rows, 60 + 30 * rows);
}

void CBoxInstruction::Draw(DrawContext& dc) {
    DrawStandardBox(dc, Layout());
}

} // namespace qv
