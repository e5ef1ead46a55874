/*
 * Moves values between a dialog's controls and the caller's variables, one control id at a time.
 * The same calls serve both directions: m_saving decides whether a call reads the control into the
 * variable or shows the variable in it. A refused entry ends in Fail, which marks the exchange as
 * failed, tells the user and leads them to the field. The limit checks test the variable, not the
 * control, so they belong after the call that reads it. Text fields also carry, as widget
 * properties, what was last shown and the value behind it, so that an untouched field gives back
 * its exact bytes.
 */
#include "platform/qt/QtDataExchange.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/DialogData.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace qv {
namespace {

// Takes the text as displayed, so a spin box includes its prefix and suffix. A null control or a
// kind not listed gives an empty string.
QString ReadText(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
    return {};
}

void WriteText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo that is not editable can only select one of its entries: for a text not among
        // them findText gives -1, which leaves nothing selected.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(text.toInt());
    }
}

// Windows-style line ends in values, one break in the controls. A field
// the user types into shows the text's own characters (a project text may
// hold any byte); any other shows the file names ShownPath marked in it.
QString ToControlText(const std::string& value, bool typed) {
    QString text = typed ? QStringOfText(value) : ToQString(value);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string FromControlText(QString text) {
    // Pairs are folded to single breaks first, or the next step would turn CR LF into CR CR LF.
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return TextOfQString(text);
}

// The field's properties holding the text the exchange last showed in it
// and the value it stood for.
constexpr char kExchangedTextProperty[] = "qvExchangedText";
constexpr char kExchangedValueProperty[] = "qvExchangedValue";

// A field the user types a project text into.
bool IsTypedField(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)) return true;
    const auto* combo = qobject_cast<const QComboBox*>(control);
    return combo && combo->isEditable();
}

} // namespace

// Searches nested children too, so a control inside a group box is found; null when no child has
// the id.
QWidget* DataExchange::Control(int id) {
    return FindControl(m_dialog, id);
}

void DataExchange::Fail(QWidget* control, const std::string& message) {
    // Set before anything else: the MinMax checks that follow see it and return, so one mistake
    // does not bring up a row of messages.
    m_failed = true;
    Ui().MessageBox(message, {}, MsgBox::Ok | MsgBox::IconWarning);
    if (!control) return;
    // Done after the message is closed, so that the focus ends up in the refused field; with its
    // text selected, typing replaces the entry.
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) spin->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void DataExchange::Text(int id, std::string& value) {
    if (Skip()) return;
    QWidget* control = Control(id);
    if (!control) return;
    if (!IsTypedField(control)) {
        if (m_saving)
            value = FromControlText(ReadText(control));
        else
            WriteText(control, ToControlText(value, false));
        return;
    }
    // After saving, the field is shown again from the value just read. That renews the remembered
    // pair, so a second save without edits returns the same bytes.
    if (m_saving) value = FieldText(*control);
    ShowFieldText(*control, value);
}

void ShowFieldText(QWidget& field, const std::string& value) {
    if (!IsTypedField(&field)) return;
    const QString shown = ToControlText(value, true);
    // Writing an equal text would still reset the cursor, the selection and the undo history, so
    // it is skipped.
    if (ReadText(&field) != shown) WriteText(&field, shown);
    // Recorded even when the text on screen did not change, because different values can look
    // alike: "a\nb" and "a\r\nb" both show as "a\nb", and FieldText must return the latest one.
    field.setProperty(kExchangedTextProperty, shown);
    field.setProperty(kExchangedValueProperty, QByteArray::fromStdString(value));
}

std::string FieldText(const QWidget& field) {
    const QString text = ReadText(&field);
    const std::optional<QString> shown = ExchangedText(field);
    // A field left as it was shown gives back the value it was given, line
    // ends and all.
    if (shown && text == *shown) return field.property(kExchangedValueProperty).toByteArray().toStdString();
    // One edited character is enough to get here, and then the whole text is converted: breaks
    // that were a bare LF in the value become CR LF too.
    return FromControlText(text);
}

std::optional<QString> ExchangedText(const QWidget& field) {
    // An invalid property means that nothing was ever shown through ShowFieldText, which differs
    // from an empty text having been shown.
    const QVariant text = field.property(kExchangedTextProperty);
    if (!text.isValid()) return std::nullopt;
    return text.toString();
}

namespace {

// How each kind of number is shown in an edit, read back from it, and
// refused when the text is not one.
template <typename T> struct NumberKind;

template <> struct NumberKind<int32_t> {
    static QString Show(int32_t v) { return QString::number(v); }
    static std::optional<int32_t> Parse(std::string_view text) { return ParseDialogInt(text); }
    static std::string NotNumber() { return IntegerMessage(); }
};

template <> struct NumberKind<uint32_t> {
    static QString Show(uint32_t v) { return QString::number(v); }
    static std::optional<uint32_t> Parse(std::string_view text) { return ParseDialogUInt(text); }
    static std::string NotNumber() { return UnsignedMessage(); }
};

template <> struct NumberKind<double> {
    // Up to 15 significant digits keep decimals as they were typed: 0.1 shows as 0.1, where 17
    // digits would show 0.10000000000000001.
    static QString Show(double v) { return QString::fromStdString(Format("%.15g", v)); }
    static std::optional<double> Parse(std::string_view text) { return ParseDialogDouble(text); }
    static std::string NotNumber() { return NumberMessage(); }
};

// Single precision shows its 6 significant digits (99.5, not the double
// nearest to the float, 99.500000000000000) and takes what a float holds.
template <> struct NumberKind<float> {
    static QString Show(float v) { return QString::fromStdString(Format("%.6g", double(v))); }
    static std::optional<float> Parse(std::string_view text) {
        const std::optional<double> v = ParseDialogDouble(text);
        // Compared as a double, before narrowing: 1e39 is a fine double, but converting it to
        // float would be undefined.
        if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max())) return std::nullopt;
        return float(*v);
    }
    static std::string NotNumber() { return NumberMessage(); }
};

} // namespace

// A number any value of its type may take: the range is the type's own.
template <typename T> void DataExchange::Number(int id, T& value) {
    // lowest() rather than min(), which for floating types is the smallest positive value and
    // would refuse zero and negatives.
    WholeInRange(id, value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
}

// Picks the message for a text already refused: whole numbers outside the range get a range
// message, anything else the "not a number" one. For floating types the range branch is compiled
// out.
template <typename T>
std::string DataExchange::WholeRefusal(std::string_view text, T min, T max, const OwnRefusals* own) {
    if constexpr (std::is_integral_v<T>) {
        if (IsWholeNumberText(text)) {
            // Past the type's range the sign alone tells the end.
            const std::optional<int64_t> v = ParseDialogWhole(text);
            // int64_t holds the ends of both int32_t and uint32_t, so one signed comparison serves
            // both. With a range of 0 to 100, "-5" is below and "150" above.
            const bool below = v ? *v < int64_t(min) : TrimView(text).starts_with('-');
            // The caller may supply a text for one end and leave the other empty; the empty one
            // falls back to the general range message.
            const std::string* said = own ? (below ? &own->below : &own->above) : nullptr;
            if (said && !said->empty()) return *said;
            return IntegerRangeMessage(int64_t(min), int64_t(max));
        }
    }
    return NumberKind<T>::NotNumber();
}

// The shared path of the numeric fields. When saving, value is assigned only after the text has
// parsed and lies within min and max, both ends allowed, so a refused entry leaves it as it was.
template <typename T>
void DataExchange::WholeInRange(int id, T& value, T min, T max, const OwnRefusals* own) {
    if (Skip()) return;
    QWidget* control = Control(id);
    if (!control) return;
    if (!m_saving) {
        WriteText(control, NumberKind<T>::Show(value));
        return;
    }
    const std::string text = TextOfQString(ReadText(control));
    const std::optional<T> v = NumberKind<T>::Parse(text);
    if (!v || *v < min || *v > max) return Fail(control, WholeRefusal<T>(text, min, max, own));
    value = *v;
}

// These plain overloads instantiate the templates above, whose bodies are in this source file, for
// the number types on offer. Without own texts, a refusal uses the general range message.
void DataExchange::Whole(int id, int32_t& value, int32_t min, int32_t max) {
    WholeInRange(id, value, min, max);
}

void DataExchange::Whole(int id, uint32_t& value, uint32_t min, uint32_t max) {
    WholeInRange(id, value, min, max);
}

void DataExchange::Whole(int id, int32_t& value, int32_t min, int32_t max, const OwnRefusals& own) {
    WholeInRange(id, value, min, max, &own);
}

void DataExchange::Whole(int id, uint32_t& value, uint32_t min, uint32_t max, const OwnRefusals& own) {
    WholeInRange(id, value, min, max, &own);
}

void DataExchange::Text(int id, int32_t& value) {
    Number(id, value);
}

void DataExchange::Text(int id, uint32_t& value) {
    Number(id, value);
}

void DataExchange::Text(int id, float& value) {
    Number(id, value);
}

void DataExchange::Text(int id, double& value) {
    Number(id, value);
}

void DataExchange::MaxBytes(int id, const std::string& value, size_t maxBytes) {
    if (Skip()) return;
    QWidget* control = Control(id);
    if (!control) return;
    if (!m_saving) {
        // Showing puts the limit on the edit itself, so that typing stops there; other kinds of
        // control meet it only when saved.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) LimitEditText(edit, maxBytes);
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            LimitEditText(combo->lineEdit(), maxBytes);
        return;
    }
    // Measures the value, so the Text call for the same id must come first. Bytes are counted, and
    // a line break stored as CR LF takes two.
    if (EncodedLength(value, SystemCodePage()) > maxBytes) Fail(control, MaxLengthMessage(maxBytes));
}

// Does nothing while showing. By the time it refuses, the variable already holds the value, unlike
// Whole, which leaves its variable untouched.
void DataExchange::MinMaxWhole(int id, int64_t value, int64_t min, int64_t max) {
    if (!m_saving || m_failed) return;
    QWidget* control = Control(id);
    if (value < min || value > max) Fail(control, IntegerRangeMessage(min, max));
}

void DataExchange::MinMaxNumber(int id, double value, double min, double max) {
    if (!m_saving || m_failed) return;
    // May be null; Fail then still shows the message and leaves the focus alone.
    QWidget* control = Control(id);
    if (value < min || value > max) Fail(control, NumberRangeMessage(min, max));
}

void DataExchange::Check(int id, int32_t& value) {
    if (Skip()) return;
    auto* box = qobject_cast<QAbstractButton*>(Control(id));
    if (!box) return;
    auto* check = qobject_cast<QCheckBox*>(box);
    if (m_saving) {
        // Spelled out because Qt numbers the states differently: PartiallyChecked is 1 and Checked
        // is 2 there, while the value uses 2 for partial and 1 for checked.
        value = check ? (check->checkState() == Qt::Checked            ? 1
                         : check->checkState() == Qt::PartiallyChecked ? 2
                                                                       : 0)
                      : (box->isChecked() ? 1 : 0);
    } else if (check && value == 2) {
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    } else {
        // Any value but 1 clears the button, including a 2 meant for a button that is no check
        // box.
        box->setChecked(value == 1);
    }
}

// The value is a position in the group's button list, not a control id. A button without a group
// is treated as a list of one.
void DataExchange::Radio(int firstId, int32_t& value) {
    if (Skip()) return;
    auto* first = qobject_cast<QAbstractButton*>(Control(firstId));
    if (!first) return;
    QButtonGroup* group = first->group();
    const QList<QAbstractButton*> buttons = group ? group->buttons() : QList<QAbstractButton*>{first};
    if (m_saving) {
        // Stays -1 when no button is checked.
        value = -1;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) value = int32_t(i);
        return;
    }
    // None checked for an index outside the group.
    const bool exclusive = group && group->exclusive();
    // An exclusive group will not let its checked button be unchecked, so the old choice would
    // survive a value that matches none. With three buttons, a value of 5 must leave all three
    // clear.
    if (group) group->setExclusive(false);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == value);
    if (group) group->setExclusive(exclusive);
}

// Serves combo boxes and list widgets alike, with -1 for no choice in both directions. An index
// past the end is shown as none: with 4 entries, 3 selects the last and 4 clears the selection.
void DataExchange::ComboIndex(int id, int32_t& value) {
    if (Skip()) return;
    QWidget* control = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (m_saving)
            value = combo->currentIndex();
        else
            combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (m_saving)
            value = list->currentRow();
        else
            list->setCurrentRow(value >= 0 && value < list->count() ? value : -1);
    }
}

} // namespace qv
