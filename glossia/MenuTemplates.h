#pragma once
// The menu templates and accelerator tables of the library.
#include "glossia/Glossia.h"

#include <cstdint>

namespace glossia {

// The rows of a menu in a language; count 0 and null for no such menu.
const GlossiaMenuItem* MenuRows(int32_t menu, int32_t language, int32_t* count);
const GlossiaAccelerator* AcceleratorRows(int32_t table, int32_t* count);

} // namespace glossia
