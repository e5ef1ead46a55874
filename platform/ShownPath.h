#pragma once
// File and folder names inside the texts the program shows. Texts and paths
// are both UTF-8; a path is put into a shown text marked, so that a name
// with control characters shows them as '?' and the marks tell the name
// apart where it is shown.
//
// Every place that names a file or folder in a title, pane or menu takes the
// name through ShownPath, and a message through QuotedPath; ToQString
// (platform/qt) is the one conversion that reads it. A marked text is for
// showing only: it is never written into a file nor sent to a controller.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace qv {

// The marks around a path in a shown text: control bytes, which no byte of a
// character beyond ASCII is and a marked name never holds.
inline constexpr char kShownPathStart = '\x0E';
inline constexpr char kShownPathEnd = '\x0F';

// The path to put into a shown text. A path of printable ASCII reads the
// same in every encoding and comes back as it is; any other is marked. Its
// control characters, which no one can read in a name, show as '?'.
std::string ShownPath(std::string_view path);

// A file or folder name as a message names it: the shown path set apart by
// the quotation marks of the interface language (text 64415), so that the
// name never runs into the words around it. Every message that names a file
// takes the name through here; titles, panes and menus, which show the name
// alone, take ShownPath.
std::string QuotedPath(std::string_view path);

// Whether the text holds a marked path.
bool HoldsShownPath(std::string_view text);

// A shown text without the marks of its paths. Only a name as ShownPath
// marks it counts: a start mark followed by well-formed UTF-8 without
// control characters and the end mark. Any other start mark (a stray
// control byte in a project's text, a text cut inside a name) is left out.
std::string ShownTextToUtf8(std::string_view text);

} // namespace qv
