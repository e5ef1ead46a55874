/*
 * Keeps one program-wide splitter, created empty on first use; calling it while empty throws
 * std::bad_function_call.
 */
#include "core/il/ILNetworkSplitter.h"

#include <utility>

namespace qv {

namespace {
ILNetworkSplitter& Splitter() {
    static ILNetworkSplitter splitter;
    return splitter;
}
} // namespace

void SetILNetworkSplitter(ILNetworkSplitter splitter) {
    Splitter() = std::move(splitter);
}

const ILNetworkSplitter& CurrentILNetworkSplitter() {
    return Splitter();
}

} // namespace qv
