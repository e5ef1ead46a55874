/*
 * Builds the page on which one simulation input rule is edited: two conditions, a delay and an
 * action. Load fills the controls from a rule. From then on each accepted user change leaves
 * through Edited as a small function that writes a single field, so the page itself holds no rule.
 * Read is the second way out: it takes all controls at once, applies the stricter range checks and
 * changes the caller's rule only if everything passed. The signals used fire on user action only,
 * so Load does not report its own changes as edits.
 */
#include "simulator/ui/CSimRulePage.h"

#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "simulator/SimInputRuleCheck.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace qv {

namespace {

// The names of the element types 0 bit, 1 16-bit word, 2 32-bit double word.
constexpr int32_t kRuleTypeTexts = 68000;
// The combo index is used directly as the type number, so this count and the order of the texts
// must match the element types.
constexpr int32_t kRuleTypeCount = 3;

QLabel* PageLabel(QWidget* parent, int id) {
    return MakeControl<QLabel>(parent, id);
}

} // namespace

CSimRulePage::CSimRulePage(QWidget* parent) : QWidget(parent) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);

    // One condition or the action: element, type and value side by side.
    auto addGroup = [this, layout](int textId, int elementId, int typeId, int valueId, QLineEdit*& element,
                                   QComboBox*& type, QLineEdit*& value) {
        auto* group = MakeControl<QGroupBox>(this, textId);
        auto* row = new QHBoxLayout(group);
        row->addWidget(PageLabel(group, kElementText));
        element = AddEdit(elementId);
        // AddEdit creates the edit as a child of the page; adding it to the group's row makes Qt
        // move it under the group box.
        row->addWidget(element);
        row->addWidget(PageLabel(group, kTypeText));
        type = AddTypeCombo(typeId);
        row->addWidget(type);
        row->addWidget(PageLabel(group, kValueText));
        value = AddEdit(valueId);
        row->addWidget(value);
        layout->addWidget(group);
    };
    addGroup(kCondition1Text, kIdElement1, kIdType1, kIdValue1, m_element1, m_type1, m_value1);
    m_useSecond = MakeControl<QCheckBox>(this, kIdUseSecond);
    layout->addWidget(m_useSecond);
    addGroup(kCondition2Text, kIdElement2, kIdType2, kIdValue2, m_element2, m_type2, m_value2);
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(PageLabel(this, kDelayText));
    m_delay = AddEdit(kIdDelay);
    delayRow->addWidget(m_delay);
    delayRow->addStretch(1);
    layout->addLayout(delayRow);
    addGroup(kActionText, kIdActionElement, kIdActionType, kIdActionValue, m_actionElement, m_actionType,
             m_actionValue);
    layout->addStretch(1);
    ApplyDialogTexts(this, kIdd);

    // While typing, a value need only fit 32 bits. Whether it fits the width of the chosen type is
    // checked in Read.
    constexpr int32_t kAnyMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kAnyMax = std::numeric_limits<int32_t>::max();
    auto text = [this](QLineEdit* edit, std::string SimulationInputRule::*field) {
        // The connection outlives the constructor, so field is captured by value; a reference to
        // this helper's parameter would dangle.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& value) {
            // The text gets the same conversion as in Read, so both ways store an element in the
            // same form. The function owns its copy of the text and does not depend on the edit.
            Edited([field, text = SimRuleElementText(ToCodePage(value))](SimulationInputRule& rule) {
                rule.*field = text;
            });
        });
    };
    text(m_element1, &SimulationInputRule::element1);
    text(m_element2, &SimulationInputRule::element2);
    text(m_actionElement, &SimulationInputRule::actionElement);
    auto number = [this](QLineEdit* edit, int32_t SimulationInputRule::*field, int32_t min, int32_t max) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field, min, max] {
            OnNumberEdited(
                edit, [field](SimulationInputRule& rule, int32_t value) { rule.*field = value; }, min, max);
        });
    };
    number(m_value1, &SimulationInputRule::value1, kAnyMin, kAnyMax);
    number(m_value2, &SimulationInputRule::value2, kAnyMin, kAnyMax);
    // The delay has fixed limits that depend on no other field, so they already apply during
    // typing.
    number(m_delay, &SimulationInputRule::delay, 0, kMaxSimRuleDelayMs);
    number(m_actionValue, &SimulationInputRule::actionValue, kAnyMin, kAnyMax);
    auto type = [this](QComboBox* combo, int32_t SimulationInputRule::*field) {
        // Qt sends activated also when the user picks the current item again, so an edit may carry
        // an unchanged type.
        connect(combo, &QComboBox::activated, this, [this, field](int index) {
            Edited([field, index](SimulationInputRule& rule) { rule.*field = index; });
        });
    };
    type(m_type1, &SimulationInputRule::type1);
    type(m_type2, &SimulationInputRule::type2);
    type(m_actionType, &SimulationInputRule::actionType);
    // setChecked does not send clicked, which is why Load has to call EnableSecond itself.
    connect(m_useSecond, &QCheckBox::clicked, this, [this](bool on) {
        EnableSecond(on);
        Edited([on](SimulationInputRule& rule) { rule.useSecond = on ? 1 : 0; });
    });
}

QLineEdit* CSimRulePage::AddEdit(int id) {
    auto* edit = MakeControl<QLineEdit>(this, id);
    const int digit = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A rule's texts are stored in 10 bytes with their end. The edits keep
    // room for a device name or a value however wide the labels and type
    // names of the language are.
    if (id == kIdElement1 || id == kIdElement2 || id == kIdActionElement) {
        LimitEditText(edit, kRuleTextBytes - 1);
        edit->setMinimumWidth(digit * 7);
    } else if (id != kIdDelay) {
        edit->setMinimumWidth(digit * 8);
    }
    return edit;
}

// Items are added in type order from 0, which lets Load, Read and the activated handler treat
// index and type as one number.
QComboBox* CSimRulePage::AddTypeCombo(int id) {
    auto* combo = MakeControl<QComboBox>(this, id);
    for (int32_t i = 0; i < kRuleTypeCount; ++i)
        combo->addItem(ResourceText(kRuleTypeTexts + i));
    return combo;
}

void CSimRulePage::EnableSecond(bool on) {
    // The casts give the braced list a single element type; with three different pointer types it
    // could not be deduced. Disabled controls keep their contents, and Read still takes them.
    for (QWidget* control :
         {static_cast<QWidget*>(m_element2), static_cast<QWidget*>(m_type2), static_cast<QWidget*>(m_value2)})
        control->setEnabled(on);
}

// The callback is optional; without one, the edit is dropped and only the controls show it.
void CSimRulePage::Edited(const FieldEdit& edit) {
    if (onFieldEdited) onFieldEdited(edit);
}

void CSimRulePage::OnNumberEdited(QLineEdit* edit,
                                  const std::function<void(SimulationInputRule&, int32_t)>& store,
                                  int32_t min, int32_t max) {
    // A text on its way to a number ("", "-") changes nothing; OK refuses it
    // if it stays.
    const std::optional<int32_t> value = ParseDialogInt(ToCodePage(edit->text()));
    // The rule then keeps the last accepted number. Deleting "12" key by key stores 1 at "1" and
    // nothing at "", so the rule holds 1 while the edit is empty.
    if (!value || *value < min || *value > max) return;
    // store and the number are captured by value, so the function can still be applied after this
    // call has returned.
    Edited([store, v = *value](SimulationInputRule& rule) { store(rule, v); });
}

void CSimRulePage::Load(const SimulationInputRule& rule) {
    m_element1->setText(ToQString(rule.element1));
    // A type outside 0 to 2 selects no item: 3 gives index -1 and leaves the combo blank.
    m_type1->setCurrentIndex(rule.type1 >= 0 && rule.type1 < kRuleTypeCount ? rule.type1 : -1);
    m_value1->setText(QString::number(rule.value1));
    m_useSecond->setChecked(rule.useSecond != 0);
    m_element2->setText(ToQString(rule.element2));
    m_type2->setCurrentIndex(rule.type2 >= 0 && rule.type2 < kRuleTypeCount ? rule.type2 : -1);
    m_value2->setText(QString::number(rule.value2));
    m_delay->setText(QString::number(rule.delay));
    m_actionElement->setText(ToQString(rule.actionElement));
    m_actionType->setCurrentIndex(rule.actionType >= 0 && rule.actionType < kRuleTypeCount ? rule.actionType
                                                                                           : -1);
    m_actionValue->setText(QString::number(rule.actionValue));
    EnableSecond(rule.useSecond != 0);
}

bool CSimRulePage::Read(SimulationInputRule& rule) {
    // Work is done on a copy, so a refused page leaves the caller's rule as it was.
    SimulationInputRule read = rule;
    DataExchange dx(*this, true);
    // A value the element's width cannot hold is refused here, naming the
    // range; the second condition's value only while it is used.
    auto value = [&dx](int id, int32_t& v, int32_t type, bool used) {
        const std::optional<SimRuleValueRange> range = RuleValueRange(SimRuleWidth(type));
        // Without a known range for the type, or for an unused second condition, the value is read
        // as a plain number with no range check.
        if (used && range)
            dx.Whole(id, v, range->min, range->max);
        else
            dx.Text(id, v);
    };
    dx.Text(kIdElement1, read.element1);
    // Each type must be read before its value, because the type decides the range the value is
    // checked against.
    dx.ComboIndex(kIdType1, read.type1);
    value(kIdValue1, read.value1, read.type1, true);
    // Must come before the second value, whose range check depends on this flag.
    dx.Check(kIdUseSecond, read.useSecond);
    dx.Text(kIdElement2, read.element2);
    dx.ComboIndex(kIdType2, read.type2);
    value(kIdValue2, read.value2, read.type2, read.useSecond != 0);
    dx.Whole(kIdDelay, read.delay, 0, kMaxSimRuleDelayMs);
    dx.Text(kIdActionElement, read.actionElement);
    dx.ComboIndex(kIdActionType, read.actionType);
    value(kIdActionValue, read.actionValue, read.actionType, true);
    // The outcome is asked for once, after the last field, and before anything is written to rule.
    if (dx.Failed()) return false;
    // Elements are converted only after the exchange has succeeded, and before the copy is handed
    // over.
    for (std::string* element : {&read.element1, &read.element2, &read.actionElement})
        *element = SimRuleElementText(*element);
    rule = read;
    return true;
}

} // namespace qv
