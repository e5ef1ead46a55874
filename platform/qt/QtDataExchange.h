#pragma once
// Data exchange between a dialog's controls (found by id) and its values.
// Loading shows the values in the controls; saving reads the controls into
// the values and checks them. The first field refused is reported with a
// message box, gets the focus (an edit with its text selected) and stops the
// exchange there: the fields after it keep their values.
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class QWidget;

namespace qv {

class DataExchange {
public:
    DataExchange(QWidget& dialog, bool saveAndValidate) : m_dialog(dialog), m_saving(saveAndValidate) {}

    bool Saving() const { return m_saving; }
    // A field was refused; nothing more is read.
    bool Failed() const { return m_failed; }

    // The text of an edit, a combo box (the edit's text, or the item of that
    // text when it cannot be edited), a label or a check box or button: the
    // characters the field shows, bytes of no character kept as they were
    // (QStringOfText), so that a text the user leaves as it was comes back
    // as it went in. Line ends are CR LF in the value, one break in a field.
    void Text(int id, std::string& value);
    // Numbers in an edit (or a spin box): saving refuses a text that is not
    // one, and a whole number the value cannot hold naming the value's range.
    void Text(int id, int32_t& value);
    void Text(int id, uint32_t& value);
    void Text(int id, double& value);
    void Text(int id, float& value);
    // A whole number from min to max in an edit: saving refuses any other
    // text, and a whole number outside the range, however many digits it
    // has, naming the range. The one check for a field whose value goes
    // into something narrower than its type.
    void Whole(int id, int32_t& value, int32_t min, int32_t max);
    void Whole(int id, uint32_t& value, uint32_t min, uint32_t max);
    // The same, for a field whose dialog says itself why a number is out of
    // range: a whole number below min, or above max however many digits it
    // has, is refused with below or above (an empty one names min..max).
    struct OwnRefusals {
        std::string below, above;
    };
    void Whole(int id, int32_t& value, int32_t min, int32_t max, const OwnRefusals& own);
    void Whole(int id, uint32_t& value, uint32_t min, uint32_t max, const OwnRefusals& own);
    // Limits the edit to maxBytes bytes and, when saving, refuses a longer
    // text, both counted as the text will be written in the project's code
    // page.
    void MaxBytes(int id, const std::string& value, size_t maxBytes);
    // When saving, refuses a value outside min..max (whole numbers or not,
    // by the value's type).
    template <typename T>
    void MinMax(int id, T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
        if constexpr (std::is_integral_v<T>)
            MinMaxWhole(id, int64_t(value), int64_t(min), int64_t(max));
        else
            MinMaxNumber(id, double(value), double(min), double(max));
    }
    // A check box: 0 off, 1 on, 2 neither (a three-state box).
    void Check(int id, int32_t& value);
    // The radio group of the first button: the index of the checked button
    // in its group, -1 when none is.
    void Radio(int firstId, int32_t& value);
    // The selected item of a combo or list box, -1 when none is.
    void ComboIndex(int id, int32_t& value);

private:
    // A number field of any kind: shown in the edit, or read back and
    // refused when the text is not a number of that kind.
    template <typename T> void Number(int id, T& value);
    template <typename T> void WholeInRange(int id, T& value, T min, T max, const OwnRefusals* own = nullptr);
    // Why a text is refused: a whole number outside min..max by the field's
    // own text for that end when it has one, else by its range; anything
    // else as no number of the kind.
    template <typename T>
    static std::string WholeRefusal(std::string_view text, T min, T max, const OwnRefusals* own);
    void MinMaxWhole(int id, int64_t value, int64_t min, int64_t max);
    void MinMaxNumber(int id, double value, double min, double max);
    // The control; a field whose control is missing is skipped.
    QWidget* Control(int id);
    void Fail(QWidget* control, const std::string& message);
    bool Skip() const { return m_saving && m_failed; }

    QWidget& m_dialog;
    bool m_saving;
    bool m_failed = false;
};

// A text shown in a field the user types into (an edit, a plain text edit,
// an editable combo box) as the data exchange shows it, remembered for
// FieldText and ExchangedText.
void ShowFieldText(QWidget& field, const std::string& value);
// The text such a field gives back: the value ShowFieldText gave it while
// the field shows that still, else the characters it holds.
std::string FieldText(const QWidget& field);
// The text the field showed when ShowFieldText last gave it one; nothing for
// a field never given one. A dialog holds edits when a field shows another
// text now.
std::optional<QString> ExchangedText(const QWidget& field);

} // namespace qv
