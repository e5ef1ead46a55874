#pragma once
// What the program models ask the conversion library about one IL statement:
// whether it is valid and how many program steps it takes. By default the
// answers come from the conversion library's binding; tests install their
// own answers so the models can be checked without the library.
#include <cstdint>
#include <string>

namespace qv {

class StatementLibrary {
public:
    virtual ~StatementLibrary() = default;
    virtual bool IsValidStatement(const std::string& statement) = 0;
    // The statement's code words, or the library's failure value (0 or less).
    virtual int32_t GetStepCount(const std::string& statement) = 0;
};

// The library in force; never null.
StatementLibrary& CurrentStatementLibrary();
// Installs a replacement (not owned); null restores the conversion library.
void SetStatementLibrary(StatementLibrary* library);

} // namespace qv
