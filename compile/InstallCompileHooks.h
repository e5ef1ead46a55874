#pragma once

namespace qv {

// Installs what compile/ serves to the layers below it (the IL program's
// network list from the IL to ladder conversion, and the compiles of ladder,
// FBD and SFC programs), and the element classes of instructions/ that the
// FBD networks it compiles and builds are read with (InstallElementFactory).
// Called once at start-up and by the tests that need it; nothing is
// installed by static initializers.
void InstallCompileHooks();

} // namespace qv
