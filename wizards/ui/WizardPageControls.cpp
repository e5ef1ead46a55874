/*
 * Supplies the parts the wizard pages share: it builds condition rows and lists, corrects edits
 * while the user types, and turns list indexes into statement text. Register and count limits are
 * asked of CurrentModel() at each event or exchange, not stored when the page is built. Lists are
 * filled in a fixed order because the other functions work with their indexes, not their texts.
 */
#include "wizards/ui/WizardPageControls.h"

#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"
#include "wizards/WizardOperandText.h"
#include "wizards/WizardSpinRule.h"
#include "wizards/WizardStatementCheck.h"
#include "wizards/ui/CWizardHostDlg.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace qv {

namespace {

constexpr int32_t kNoIndexText = 69600;
// The refusal of a hexadecimal count outside the counts its field takes.
constexpr int32_t kHexRangeText = 69608;
// The order counts: AddConditionControls fills its lists from these arrays and
// ConditionStatementOf indexes them again, so M is 2 in both. A new entry also needs the bounds 4
// and 6 there raised.
const char* const kMnemonics[] = {"LD", "LDI", "LDP", "LDF"};
const char* const kLetters[] = {"X", "Y", "M", "S", "T", "C"};

} // namespace

void AddConditionControls(QWidget& page, QGridLayout& grid, int row, int column,
                          const ConditionControlIds& ids) {
    auto* mnemonic = MakeControl<QComboBox>(&page, ids.mnemonic);
    for (const char* m : kMnemonics)
        mnemonic->addItem(QString::fromLatin1(m));
    auto* letter = MakeControl<QComboBox>(&page, ids.letter);
    for (const char* l : kLetters)
        letter->addItem(QString::fromLatin1(l));
    auto* number = MakeControl<QLineEdit>(&page, ids.number);
    auto* spin = MakeControl<OperandSpin>(&page, ids.spin);
    spin->SetStepHandler([letter, number](int delta) {
        bool ok = false;
        const int value = number->text().trimmed().toInt(&ok);
        if (!ok) return;
        const CControllerModel& model = CurrentModel();
        const int32_t next = wizards::StepWizardDeviceNumber(value, delta, letter->currentIndex(),
                                                             model.ModelMode(), model.Ranges());
        number->setText(QString::number(next));
    });
    grid.addWidget(mnemonic, row, column);
    grid.addWidget(letter, row, column + 1);
    grid.addWidget(number, row, column + 2);
    grid.addWidget(spin, row, column + 3);
}

// Fills rows 0 to 5, so nextRow comes back as 6, the first free row. The station list starts at 0,
// which makes its index the station number: 8 stations give 0 to 7.
QComboBox* AddStationPageHead(QWidget& page, QGridLayout& grid, int stations, int& nextRow) {
    grid.addWidget(MakeControl<QLabel>(&page, 0xE000), 0, 0);
    AddConditionControls(page, grid, 0, 1, {1181, 1182, 1022, 1183});
    grid.addWidget(MakeControl<QLabel>(&page, 0xE001), 1, 0);
    AddConditionControls(page, grid, 1, 1, {1184, 1185, 1023, 1186});
    grid.addWidget(MakeControl<QLabel>(&page, 0xE002), 2, 0);
    auto* list = MakeControl<QComboBox>(&page, 1197);
    for (int s = 0; s < stations; ++s)
        list->addItem(QString::number(s));
    grid.addWidget(list, 2, 1);
    int row = 3;
    for (auto [label, edit] : {std::pair{0xE003, 1141}, std::pair{0xE004, 1142}, std::pair{0xE005, 1143}}) {
        grid.addWidget(MakeControl<QLabel>(&page, label), row, 0);
        grid.addWidget(MakeControl<QLineEdit>(&page, edit), row++, 1);
    }
    nextRow = row;
    return list;
}

// isVisibleTo asks about the page rather than the screen, so a field of a page now behind another
// in the stack can still count as open. A null control counts as closed.
bool IsOpenField(const QWidget& page, const QWidget* control) {
    return control && control->isEnabled() && control->isVisibleTo(&page);
}

bool ExchangesField(const DataExchange& dx, const QWidget& page, int id) {
    return !dx.Saving() || IsOpenField(page, FindControl(page, id));
}

// An index outside the arrays, such as -1 from a list without a choice, falls back to entry 0:
// mnemonic -1 with letter 2 gives LD and M.
std::string ConditionStatementOf(int32_t mnemonic, int32_t letter, int32_t number) {
    const int32_t m = mnemonic >= 0 && mnemonic < 4 ? mnemonic : 0;
    const int32_t l = letter >= 0 && letter < 6 ? letter : 0;
    return wizards::WizardConditionStatement(kMnemonics[m], kLetters[l], number);
}

void FillIndexList(QComboBox& list) {
    // The no-index text takes place 0, so each later list index equals the position given to
    // IndexRegisterAt.
    list.addItem(ToQString(ResourceString(kNoIndexText)));
    for (int32_t p = 1; p < wizards::kIndexPositions; ++p)
        list.addItem(ToQString(wizards::IndexRegisterAt(p)));
}

void FillPrefixList(QComboBox& list) {
    // H must stand at index wizards::PrefixH, as FilterCountEdit compares the list's index with
    // it.
    for (const char* prefix : {"K", "H", "D"})
        list.addItem(QString::fromLatin1(prefix));
}

void FilterCountEdit(QLineEdit& edit, QComboBox& prefix) {
    // textEdited is not sent for setText, so writing the corrected text does not run the filter
    // again.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit, &prefix](const QString& text) {
        const CControllerModel& model = CurrentModel();
        const int32_t kind = prefix.currentIndex();
        const std::string kept =
            wizards::FilterCountText(ToCodePage(text), kind, model.ModelMode(), model.Ranges());
        if (kept == ToCodePage(text)) return;
        edit.setText(ToQString(kept));
        // An emptied field or zeros become 0 without a word; a character
        // that is no digit, or a count past the limit, is refused naming
        // the counts the field takes.
        const std::string typed = ToCodePage(text);
        const bool digits = kind == wizards::PrefixH
                                ? wizards::IsHexDigitText(typed)
                                : typed.find_first_not_of("0123456789") == std::string::npos;
        if (digits && kept == "0") return;
        const int32_t limit = wizards::CountLimit(kind, model.ModelMode(), model.Ranges());
        // A limit of 255 is named as FF for H; the other prefixes get the decimal range.
        ShowWizardText(kind == wizards::PrefixH ? Format(ResourceString(kHexRangeText).c_str(), "0",
                                                         Format("%X", unsigned(limit)).c_str())
                                                : IntegerRangeMessage(0, limit));
    });
    // activated is sent for a user's choice, not for setCurrentIndex, so loading a page keeps its
    // count. Picking a prefix, even the same one, starts the count again at 0.
    QObject::connect(&prefix, qOverload<int>(&QComboBox::activated), &edit,
                     [&edit] { edit.setText(QStringLiteral("0")); });
}

// Without clampLow a low limit of 100 does not get in the way of typing 1 on the way to 150; with
// it, the 1 becomes 100 at once.
void FilterRegisterEdit(QLineEdit& edit, bool clampLow) {
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit, clampLow](const QString& text) {
        bool ok = false;
        const qlonglong value = text.trimmed().toLongLong(&ok);
        const bool past = !ok && IsWholeNumberText(ToCodePage(text)); // past 64 bits
        if (!ok && !past) return;
        const CControllerModel& model = CurrentModel();
        const int32_t high = wizards::HighestRegister(model.ModelMode(), model.Ranges());
        const int32_t low = wizards::LowestRegister(model.ModelMode(), model.Ranges());
        const bool negative = text.trimmed().startsWith(QLatin1Char('-'));
        // With a high limit of 999, 1000 becomes 999, and so does a positive number too long for
        // 64 bits, which has no value to compare.
        if ((past && !negative) || (ok && value > high))
            edit.setText(QString::number(high));
        else if (clampLow && ((past && negative) || value < low))
            edit.setText(QString::number(low));
        else
            return;
        ShowWizardText(IntegerRangeMessage(low, high));
    });
}

void ExchangeRegister(DataExchange& dx, int id, int32_t& number) {
    const CControllerModel& model = CurrentModel();
    dx.Whole(id, number, wizards::LowestRegister(model.ModelMode(), model.Ranges()),
             wizards::HighestRegister(model.ModelMode(), model.Ranges()));
}

void KeepTextWhile(QLineEdit& edit, std::function<bool(const QString&)> accept) {
    // Shared with the handler, which keeps it alive after this function returns. The starting text
    // is taken as accepted without a check.
    auto previous = std::make_shared<QString>(edit.text());
    // textChanged also follows setText, so text set by code is held to the rule too.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit, previous, accept](const QString& text) {
        if (accept(text)) {
            *previous = text;
            return;
        }
        // Read before setText, which moves the cursor to the end. With 12 kept and 12G refused,
        // cursor 3 is cut to 2.
        const int cursor = std::min<int>(edit.cursorPosition(), int(previous->size()));
        edit.setText(*previous);
        edit.setCursorPosition(cursor);
    });
}

void KeepHexDigits(QLineEdit& edit, int maxLength) {
    KeepTextWhile(edit, [maxLength](const QString& text) {
        // A maxLength of 0 or less sets no limit here.
        if (maxLength > 0 && text.size() > maxLength) return false;
        return wizards::IsHexDigitText(ToCodePage(text));
    });
}

} // namespace qv
