#include "core/StatementLibrary.h"

namespace qv {

namespace {

// Stands in until the conversion library's binding is linked in: no
// statement is valid and none has steps.
class UnboundStatementLibrary : public StatementLibrary {
public:
    bool IsValidStatement(const std::string&) override { return false; }
    int32_t GetStepCount(const std::string&) override { return 0; }
};

StatementLibrary* g_library = nullptr;

} // namespace

StatementLibrary& CurrentStatementLibrary() {
    static UnboundStatementLibrary unbound;
    return g_library ? *g_library : unbound;
}

void SetStatementLibrary(StatementLibrary* library) { g_library = library; }

} // namespace qv
