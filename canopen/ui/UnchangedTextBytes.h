#pragma once
// A project text shown in a field and not edited goes back with the bytes
// it came with. The field shows the text in the interface's code page,
// which may lack some of its characters (a name read from a file of the
// other code page): taken back from the field, those would turn into '?'
// or other characters.
#include <string>

namespace qv {

// The text read back from a field that showed 'stored': 'stored' itself
// when the field still shows it as it did, else what was read.
void KeepBytesIfUnchanged(const std::string& stored, std::string& read);

} // namespace qv
