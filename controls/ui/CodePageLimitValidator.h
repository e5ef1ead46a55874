#pragma once
// Holds an edit field to a limit counted in the bytes its text takes once
// written in the project's code page, as the platform's edit controls count
// it (a 50-byte limit takes 25 double-byte characters). A change past the
// limit is refused whole, so a double-byte character is never split.
#include <QValidator>

namespace qv {

class CodePageLimitValidator : public QValidator {
    Q_OBJECT
public:
    // The edit controls' own default limit.
    static constexpr int kDefaultLimit = 30000;

    explicit CodePageLimitValidator(QObject* parent, int limitBytes = kDefaultLimit);
    void SetLimit(int limitBytes) { m_limit = limitBytes; }
    int Limit() const { return m_limit; }
    State validate(QString& input, int& position) const override;

private:
    int m_limit;
};

} // namespace qv
