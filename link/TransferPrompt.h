#pragma once
// The questions a transfer asks the user while it runs on a worker thread.
// The GUI answers them on the UI thread and hands the answer back; tests
// script them.
#include <string>

namespace qv {

class TransferPrompt {
public:
    virtual ~TransferPrompt() = default;
    // The password input dialog: true with the text typed on OK, false on
    // Cancel. The dialog itself checks that the text is 8 hexadecimal digits.
    virtual bool AskPassword(std::string& password) = 0;
};

} // namespace qv
