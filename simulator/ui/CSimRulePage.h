#pragma once
// Page 226 of the simulation settings: the fields of one input rule, the
// two condition elements with their types and values, whether the second is
// used, the delay, and the action element with its type and value. Every
// change the user makes is handed to the owner as an edit of that one field,
// so the owner's rule always matches the page (element texts in the upper
// case the run reads, whatever case was typed); a number field hands on only
// a text that is a number (the delay only within its range). The second
// condition's controls are enabled while it is used.
#include "document/SimulationInputRule.h"

#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qv {

class CSimRulePage : public QWidget {
public:
    enum : int {
        kIdd = 226,
        kIdElement1 = 1200,
        kIdType1 = 1181,
        kIdValue1 = 1142,
        kIdUseSecond = 1196,
        kIdElement2 = 1144,
        kIdType2 = 1182,
        kIdValue2 = 1145,
        kIdDelay = 1201,
        kIdActionElement = 1202,
        kIdActionType = 1184,
        kIdActionValue = 1023,
    };
    // Texts without a control of their own: the three groups and the labels.
    enum : int {
        kCondition1Text = 0xE000,
        kCondition2Text,
        kActionText,
        kElementText,
        kTypeText,
        kValueText,
        kDelayText,
    };

    using FieldEdit = std::function<void(SimulationInputRule&)>;

    explicit CSimRulePage(QWidget* parent = nullptr);

    // Shows a rule; its second condition's controls follow useSecond.
    void Load(const SimulationInputRule& rule);
    // Reads and checks every field into rule (OK of the dialog). False, with
    // the refusal shown and its control focused, when a field is not a
    // number or the delay is out of its range; rule is then unchanged.
    bool Read(SimulationInputRule& rule);

    // Told of each change of a field by the user.
    std::function<void(const FieldEdit&)> onFieldEdited;

private:
    QLineEdit* AddEdit(int id);
    QComboBox* AddTypeCombo(int id);
    void EnableSecond(bool on);
    void Edited(const FieldEdit& edit);
    // A number edit's text as a number, when it is one.
    void OnNumberEdited(QLineEdit* edit, const std::function<void(SimulationInputRule&, int32_t)>& store,
                        int32_t min, int32_t max);

    QLineEdit* m_element1 = nullptr;
    QComboBox* m_type1 = nullptr;
    QLineEdit* m_value1 = nullptr;
    QCheckBox* m_useSecond = nullptr;
    QLineEdit* m_element2 = nullptr;
    QComboBox* m_type2 = nullptr;
    QLineEdit* m_value2 = nullptr;
    QLineEdit* m_delay = nullptr;
    QLineEdit* m_actionElement = nullptr;
    QComboBox* m_actionType = nullptr;
    QLineEdit* m_actionValue = nullptr;
};

} // namespace qv
