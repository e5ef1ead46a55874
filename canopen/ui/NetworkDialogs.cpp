/*
 * Keeps the installed dialogs pointer and the recycle function for the whole program.
 */
#include "canopen/ui/NetworkDialogs.h"

#include <utility>

namespace qv {

namespace {

NetworkDialogs* g_networkDialogs = nullptr;

// A static inside the function is built at first use, so it is ready however early it is set.
RecycleFile& NetworkRecycler() {
    static RecycleFile recycle;
    return recycle;
}

} // namespace

NetworkDialogs* GetNetworkDialogs() {
    return g_networkDialogs;
}

void SetNetworkDialogs(NetworkDialogs* dialogs) {
    g_networkDialogs = dialogs;
}

const RecycleFile& GetNetworkRecycler() {
    return NetworkRecycler();
}

void SetNetworkRecycler(RecycleFile recycle) {
    NetworkRecycler() = std::move(recycle);
}

} // namespace qv
