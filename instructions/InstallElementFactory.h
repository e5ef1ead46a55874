#pragma once

namespace qv {

// Installs the element classes of this folder as the factory the layers
// below create stored elements with (CreateInstalledElementOfType).
// InstallCompileHooks calls it at start-up and in the tests; nothing is
// installed by static initializers.
void InstallElementFactory();

} // namespace qv
