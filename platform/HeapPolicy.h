#pragma once

namespace qv {

// A project of tens of thousands of rows and cells is built from many small
// blocks. The C library hands freed heap back to the system as soon as a
// little lies free at its top, and serves large buffers from fresh mappings,
// so closing a project and opening another would fault every page in again.
// Called once at start-up: freed heap is kept for the next project.
void KeepFreedHeapForReuse();

} // namespace qv
