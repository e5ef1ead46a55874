#pragma once
// What the IL program checker asks of the open project about its I/O: the
// project document implements it; the checker reports X and Y devices outside
// the configured I/O only when it is given one.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class IoRangeDocument {
public:
    virtual ~IoRangeDocument() = default;

    // Recomputes the X and Y start addresses of the expansion modules.
    virtual void AssignModuleAddresses() = 0;
    // The type code of every expansion module, in the document's order.
    virtual std::vector<int32_t> ExpansionModuleTypes() const = 0;
    // Appends, in the order found, every X or Y device used in the project
    // that lies outside the base unit and every expansion module; 0 when it
    // appended one, 1 otherwise.
    virtual int32_t CheckIoRanges(std::vector<std::string>& devices) = 0;
};

} // namespace qv
