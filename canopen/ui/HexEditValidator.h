#pragma once
// Keeps an edit to hexadecimal text while the user types: lower-case digits
// turn upper-case at once, and a keystroke or paste that brings any other
// character (a blank only where allowed) or goes past the length is refused
// whole, so the text and the caret stay as they were.
#include <QValidator>

#include <cstddef>

class QLineEdit;

namespace qv {

class HexEditValidator : public QValidator {
public:
    HexEditValidator(QObject* parent, size_t maxLength, bool allowBlank);
    State validate(QString& input, int& position) const override;

private:
    size_t m_maxLength;
    bool m_allowBlank;
};

// Gives the edit a HexEditValidator.
void FilterHexWhileTyping(QLineEdit* edit, size_t maxLength, bool allowBlank = false);

} // namespace qv
