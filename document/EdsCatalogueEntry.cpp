/*
 * Finds a device's catalogue entry by comparing full EDS paths in upper case, so letter case never
 * matters but the folder and separators must agree with what JoinPath yields.
 */
#include "document/EdsCatalogueEntry.h"

#include "document/EdsDevice.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"

namespace qv {

const EdsCatalogueEntry* FindCatalogueEntry(const std::vector<EdsCatalogueEntry>& catalogue,
                                            const std::string& programDirectory, const EdsDevice& device) {
    const std::string wanted = ToUpper(JoinPath(programDirectory, "EDS/" + device.CanonicalFileName()));
    for (const EdsCatalogueEntry& entry : catalogue)
        if (ToUpper(entry.edsPath) == wanted) return &entry;
    return nullptr;
}

} // namespace qv
