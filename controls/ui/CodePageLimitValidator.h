#pragma once
// Holds an edit field to a limit counted in code-page bytes, as the
// platform's edit controls count it (a 50-byte limit takes 25 double-byte
// characters), and refuses characters the code page lacks. A change that
// would break either rule is refused whole, so a double-byte character is
// never split.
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
