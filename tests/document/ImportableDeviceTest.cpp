#include "document/ImportableDevice.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ImportableDevice, ByFamilyAndLetter) {
    struct Case {
        int32_t family;
        const char* device;
        bool importable;
    };
    const Case cases[] = {
        // X and Y: octal digits up to 377, any family.
        {ModelMode::MV300, "X0", true},
        {ModelMode::MV300, "x017", true},
        {ModelMode::MV300, "Y377", true},
        {ModelMode::MV300, "X400", false},
        {ModelMode::MV300, "X18", false},
        {ModelMode::MV300, "X", false},
        {ModelMode::MV300, "X-1", false},
        // The number must take up the whole rest; blanks before it and a
        // sign are read as strtoul reads them.
        {ModelMode::MV300, "D 100", true},
        {ModelMode::MV300, "D+5", true},
        {ModelMode::MV300, "D100 ", false},
        {ModelMode::MV300, "D1a", false},
        {ModelMode::MV300, "D-1", false},
        {ModelMode::MV300, "D", false},
        {ModelMode::MV300, "D4294967296", false},
        {ModelMode::MV300, "D2147483648", false},
        // Two ranges with a gap between them.
        {ModelMode::MV300, "D7999", true},
        {ModelMode::MV300, "D8000", true},
        {ModelMode::MV300, "D8511", true},
        {ModelMode::MV300, "D8512", false},
        {ModelMode::MV300, "M7680", false},
        {ModelMode::MV300, "m8000", true},
        {ModelMode::MV300, "C511", true},
        {ModelMode::MV300, "C512", false},
        {ModelMode::MV300, "S4095", true},
        {ModelMode::MV300, "S4096", false},
        {ModelMode::MV300, "T511", true},
        {ModelMode::MV300, "T512", false},
        // Fixed ranges.
        {ModelMode::MV300, "P255", true},
        {ModelMode::MV300, "P256", false},
        {ModelMode::MV300, "V15", true},
        {ModelMode::MV300, "Z16", false},
        // W by family.
        {ModelMode::MV300, "W32767", true},
        {ModelMode::MV300, "W32768", false},
        {ModelMode::Base, "W9999", true},
        {ModelMode::Base, "W10000", false},
        {ModelMode::QH, "W0", false},
        {ModelMode::VB8, "W0", false},
        {ModelMode::MV200, "W0", false},
        // Family 2: C in two ranges, T in two ranges.
        {ModelMode::QH, "C150", false},
        {ModelMode::QH, "C230", true},
        {ModelMode::QH, "C99", true},
        {ModelMode::QH, "T40", false},
        {ModelMode::VB8, "T200", true},
        {ModelMode::VB8, "T256", false},
        {ModelMode::MV200, "T255", true},
        {ModelMode::MV200, "T256", false},
        // Letters the import does not take.
        {ModelMode::MV300, "I5", false},
        {ModelMode::MV300, "K5", false},
        {ModelMode::MV300, "Device", false},
    };
    for (const Case& c : cases) {
        CControllerModel model;
        model.SetModelMode(c.family);
        EXPECT_EQ(IsImportableDevice(c.device, model), c.importable) << c.device << " in family " << c.family;
    }
}

} // namespace
} // namespace qv
