#pragma once
// What a typing filter of a dialog edit field decides about a new text: keep
// it, or put the previous text back with all of it selected (a wrong first
// letter) or with the previous selection restored (any other fault).
namespace qv {

enum class FBDEditVerdict { Keep, RestoreSelectAll, RestoreSelection };

} // namespace qv
