/*
 * Lets the user set up three compare networks and hands them over as settings. Group g owns
 * compare value g, and the third group also owns value 3; the constructor, EnableGroup and
 * CheckStep all rely on this mapping. The check boxes open and close their groups, a change of
 * kind resets the value or number that belongs to it, and typed text is tested at once and
 * replaced by the last accepted one when refused. CheckStep exchanges the page, checks the
 * conditions of the enabled groups and then builds the operands.
 */
#include "wizards/ui/CHscComparePage.h"

#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/WizardStatementCheck.h"
#include "wizards/ui/CWizardHostDlg.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <climits>

namespace qv::wizards {

namespace {

// The position is the kind number used throughout the page: 5 is Z, and the numbers above 5 (KnX
// to KnS) are bit groups that need a count. A new kind in the middle would break these
// comparisons.
const char* const kHscCompareKindTexts[] = {"K", "H", "D", "T", "C", "Z", "KnX", "KnY", "KnM", "KnS"};
const char* const kHscOutputKindTexts[] = {"Y", "M", "S"};
constexpr int kHscGroupCounts = 9;     // K0 (not chosen) to K8
constexpr int kHscCompareConstant = 0; // the kind "K"
constexpr int kHscCompareConditionText = 62780;

} // namespace

// The braces fill the control ids of Group and Value in the order the members are declared; the
// state after them keeps its default initializers. Reordering the id members would silently swap
// controls.
CHscComparePage::CHscComparePage(int32_t family, const DeviceRanges& ranges, QWidget* parent)
    : QtDialog(parent), m_family(family),
      m_ranges(ranges), m_groups{{{1195, 1181, 1182, 1022, 1183, 1198, 1025},
                                  {1196, 1186, 1187, 1023, 1188, 1199, 1026},
                                  {1201, 1191, 1192, 1024, 1193, 1202, 1027}}},
      m_values{{{1184, 1185, 1093, 1197},
                {1189, 1190, 1094, 1200},
                {1194, 1203, 1095, 1204},
                {1205, 1206, 1096, 1207}}} {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    // Frame texts of the three groups, then the labels inside each.
    const int frames[] = {0xE000, 0xE001, 0xE002};
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        auto* box = new QGroupBox(this);
        SetControlId(box, frames[g]);
        auto* grid = new QGridLayout(box);
        grid->addWidget(MakeControl<QCheckBox>(this, group.box), 0, 0);
        AddConditionControls(*this, *grid, 0, 1,
                             {group.mnemonicList, group.letterList, group.numberEdit, group.spin});
        // Groups 0 and 1 take one value, group 2 takes values 2 and 3. Its output therefore lands
        // in row 3 of the grid, and that of the others in row 2.
        const size_t first = g, count = g == 2 ? 2 : 1;
        for (size_t v = first; v < first + count; ++v) {
            const Value& value = m_values[v];
            const int row = 1 + int(v - first);
            grid->addWidget(MakeControl<QLabel>(this, 0xE003 + int(v)), row, 0);
            auto* kinds = MakeControl<QComboBox>(this, value.kindList);
            for (const char* kind : kHscCompareKindTexts)
                kinds->addItem(ToQString(kind));
            auto* counts = MakeControl<QComboBox>(this, value.countList);
            for (int n = 0; n < kHscGroupCounts; ++n)
                counts->addItem(ToQString("K" + std::to_string(n)));
            auto* suffixes = MakeControl<QComboBox>(this, value.suffixList);
            FillIndexList(*suffixes);
            grid->addWidget(kinds, row, 1);
            grid->addWidget(counts, row, 2);
            grid->addWidget(MakeControl<QLineEdit>(this, value.edit), row, 3);
            grid->addWidget(suffixes, row, 4);
            // The handlers capture the index by value, since the local references and loop
            // variables are gone by the time a signal arrives.
            connect(kinds, &QComboBox::activated, this, [this, v] { OnKindChange(v); });
            connect(counts, &QComboBox::activated, this, [this, v] { OnCountChange(v); });
            connect(FindControl<QLineEdit>(*this, value.edit), &QLineEdit::textEdited, this,
                    [this, v] { OnValueEdited(v); });
        }
        const int outputRow = 1 + int(count);
        grid->addWidget(MakeControl<QLabel>(this, 0xE007 + int(g)), outputRow, 0);
        auto* outputs = MakeControl<QComboBox>(this, group.outputList);
        for (const char* kind : kHscOutputKindTexts)
            outputs->addItem(ToQString(kind));
        grid->addWidget(outputs, outputRow, 1);
        grid->addWidget(MakeControl<QLineEdit>(this, group.outputEdit), outputRow, 2);
        connect(outputs, &QComboBox::activated, this, [this, g] {
            if (!UpdateData(true)) return;
            // A number accepted for one kind may not exist in another, so both the field and the
            // number a refused edit returns to start again at 0.
            m_groups[g].outputNumber = m_groups[g].lastOutput = 0;
            UpdateData(false);
        });
        connect(FindControl<QLineEdit>(*this, group.outputEdit), &QLineEdit::textEdited, this,
                [this, g] { OnOutputEdited(g); });
        // The box opens or closes its group only, so clearing it never waits
        // on the fields it closes.
        connect(FindControl<QCheckBox>(*this, group.box), &QCheckBox::clicked, this, [this, g](bool on) {
            m_groups[g].enabled = on ? 1 : 0;
            EnableGroup(g);
        });
        layout->addWidget(box);
    }
    ApplyDialogTexts(this, kIdd);
}

void CHscComparePage::DoDataExchange(DataExchange& dx) {
    for (Group& g : m_groups) {
        dx.Check(g.box, g.enabled);
        dx.ComboIndex(g.mnemonicList, g.mnemonic);
        dx.ComboIndex(g.letterList, g.letter);
        // When ExchangesField says no, the number is left out of the exchange and the field keeps
        // its earlier value.
        if (ExchangesField(dx, *this, g.numberEdit)) dx.Text(g.numberEdit, g.number);
        dx.ComboIndex(g.outputList, g.outputKind);
        if (ExchangesField(dx, *this, g.outputEdit)) dx.Text(g.outputEdit, g.outputNumber);
    }
    for (Value& v : m_values) {
        dx.ComboIndex(v.kindList, v.kind);
        dx.ComboIndex(v.countList, v.count);
        dx.Text(v.edit, v.text);
        dx.ComboIndex(v.suffixList, v.suffix);
    }
}

void CHscComparePage::OnInitDialog() {
    QtDialog::OnInitDialog();
    for (size_t g = 0; g < m_groups.size(); ++g)
        EnableGroup(g);
}

// A group's controls follow its box; a group-count list only while a bit
// group kind is chosen, a suffix list only while the kind is no Z.
void CHscComparePage::EnableGroup(size_t g) {
    const Group& group = m_groups[g];
    const bool on = group.enabled != 0;
    for (int id :
         {group.mnemonicList, group.letterList, group.numberEdit, group.outputList, group.outputEdit})
        FindControl(*this, id)->setEnabled(on);
    const size_t first = g, count = g == 2 ? 2 : 1;
    for (size_t v = first; v < first + count; ++v) {
        const Value& value = m_values[v];
        FindControl(*this, value.kindList)->setEnabled(on);
        FindControl(*this, value.edit)->setEnabled(on);
        // For an open group, kind 0 (K) gives a suffix list but no count list, kind 5 (Z) neither
        // of them, and kind 7 (KnY) both.
        FindControl(*this, value.countList)->setEnabled(on && value.kind > 5);
        FindControl(*this, value.suffixList)->setEnabled(on && value.kind != 5);
    }
}

void CHscComparePage::OnKindChange(size_t v) {
    if (!UpdateData(true)) return;
    Value& value = m_values[v];
    value.text = value.lastText = "0";
    // Count 0 means not chosen, which a bit group cannot have, so it starts at K1; the other kinds
    // go back to K0. Z takes no suffix, so an earlier choice is cleared before its list closes.
    value.count = value.kind > 5 ? 1 : 0;
    if (value.kind == 5) value.suffix = 0;
    UpdateData(false);
    // The kind alone decides here: the user can reach the kind list only while the group is open.
    FindControl(*this, value.countList)->setEnabled(value.kind > 5);
    FindControl(*this, value.suffixList)->setEnabled(value.kind != 5);
}

void CHscComparePage::OnCountChange(size_t v) {
    if (!UpdateData(true)) return;
    Value& value = m_values[v];
    // K0 is in the list for the kinds without a count; picked for a bit group, it is turned back
    // into K1.
    if (value.kind > 5 && value.count == 0) {
        value.count = 1;
        UpdateData(false);
    }
}

void CHscComparePage::OnValueEdited(size_t v) {
    Value& value = m_values[v];
    auto* edit = FindControl<QLineEdit>(*this, value.edit);
    const int32_t kind = FindControl<QComboBox>(*this, value.kindList)->currentIndex();
    const std::string text = ToCodePage(edit->text());
    // The text is judged inside a whole instruction built for this value and kind. With kind K, a
    // refused 2147483648 is replaced by the last accepted text and the 32-bit range is shown;
    // refused text that is no whole number goes back without a message.
    if (IsValidWizardStatement(ToUpper(HscCompareTestStatement(int(v), kind, text)))) {
        value.lastText = text;
        return;
    }
    edit->setText(ToQString(value.lastText));
    // A constant is a double word of the counter: a whole number past it is
    // said, naming the range.
    if (kind == kHscCompareConstant && IsWholeNumberText(text))
        ShowWizardText(IntegerRangeMessage(INT32_MIN, INT32_MAX));
}

void CHscComparePage::OnOutputEdited(size_t g) {
    Group& group = m_groups[g];
    auto* edit = FindControl<QLineEdit>(*this, group.outputEdit);
    bool ok = false;
    // An empty field counts as 0 but is left empty below, so the user can clear it and type a new
    // number.
    long long typed = edit->text().isEmpty() ? 0 : edit->text().toLongLong(&ok);
    const int32_t kind = FindControl<QComboBox>(*this, group.outputList)->currentIndex();
    const HscOutputRange range = HscOutputNumberRange(kind, m_family, m_ranges);
    // A whole number too long for 64 bits fails the conversion yet is still a number, so it must
    // pass here and be corrected as out of range further down.
    const bool whole = ok || IsWholeNumberText(ToCodePage(edit->text()));
    if (!whole && !edit->text().isEmpty()) {
        edit->setText(QString::number(group.lastOutput));
        ShowWizardText(IntegerRangeMessage(range.low, range.high));
        return;
    }
    // A number past 64 bits is past either end by its sign.
    if (!ok && !edit->text().isEmpty())
        typed = edit->text().trimmed().startsWith(QLatin1Char('-')) ? LLONG_MIN : LLONG_MAX;
    const int corrected = HscOutputNumberAfterEdit(kind, typed, group.lastOutput, m_family, m_ranges);
    group.lastOutput = corrected;
    // Text whose value is accepted stays as typed: 007 is not rewritten to 7 if 7 is a valid
    // number.
    if (edit->text().isEmpty() || corrected == typed) return;
    edit->setText(QString::number(corrected));
    // A number outside the kind's is said, naming them; a Y number with a
    // digit 8 or 9 only goes back to the number before.
    if (typed < range.low || typed > range.high) ShowWizardText(IntegerRangeMessage(range.low, range.high));
}

std::string CHscComparePage::OperandOf(const Value& value) const {
    // The suffix text comes from the list itself while the rest comes from the fields, so the two
    // must agree; CheckStep exchanges the page before calling this. Entry 0 gives no suffix,
    // whatever its text.
    const std::string suffix = ToCodePage(FindControl<QComboBox>(*this, value.suffixList)->currentText());
    return HscCompareOperand(value.kind, value.count, value.text, value.suffix == 0 ? std::string() : suffix);
}

bool CHscComparePage::CheckStep(HscSettings& s) {
    if (!UpdateData(true)) return false;
    HscCompare* compares[] = {&s.dhscs, &s.dhscr, &s.dhsz};
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        HscCompare& c = *compares[g];
        c.enabled = group.enabled != 0;
        // The network of a box left clear is not written: its condition is
        // not checked.
        if (!c.enabled) continue;
        const std::string statement = ConditionStatementOf(group.mnemonic, group.letter, group.number);
        // A refusal in a later group leaves the earlier ones already stored, so the settings are
        // complete only when true is returned.
        if (!CheckWizardStatement(statement, kHscCompareConditionText, *this, group.numberEdit)) return false;
        c.condition = statement;
        c.outputKind = group.outputKind;
        c.outputNumber = group.outputNumber;
    }
    // Operands are built for closed groups too; whoever reads the settings has to look at the
    // enabled flag first.
    s.dhscs.value = OperandOf(m_values[0]);
    s.dhscr.value = OperandOf(m_values[1]);
    s.dhsz.value = OperandOf(m_values[2]);
    s.dhsz.secondValue = OperandOf(m_values[3]);
    return true;
}

void CHscComparePage::OnOK() {
    // Acceptance is passed to the dialog that holds the page, since accepting the page alone would
    // not finish the wizard. Without a dialog as parent nothing happens.
    if (auto* frame = qobject_cast<QDialog*>(parentWidget())) frame->accept();
}

void CHscComparePage::OnCancel() {
    if (auto* frame = qobject_cast<QDialog*>(parentWidget())) frame->reject();
}

void CHscComparePage::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main Enter key and the one on the keypad as different keys, so both are
    // tested. Other keys, Escape among them, go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return OnOK();
    QtDialog::keyPressEvent(event);
}

} // namespace qv::wizards
