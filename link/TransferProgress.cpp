/*
 * Packs each progress call into one update and posts it to the UI thread; without a sink the calls
 * do nothing.
 */
#include "link/TransferProgress.h"

#include "platform/UiServices.h"

namespace qv {

void TransferProgress::Post(ProgressUpdate update) const {
    if (!m_sink) return;
    // The lambda owns copies of the sink and the update, because it may run after Post has
    // returned.
    Ui().PostToUiThread([sink = m_sink, update = std::move(update)] { sink(update); });
}

void TransferProgress::Start(int32_t upper, int32_t textId) {
    Post({upper, 0, textId, -1, {}});
}

void TransferProgress::Finish() {
    ProgressUpdate update;
    update.finished = true;
    Post(std::move(update));
}

void TransferProgress::SetPosition(int32_t position) {
    Post({-1, position, 0, -1, {}});
}

void TransferProgress::SetStatusPane(int32_t pane, std::string text) {
    Post({-1, -1, 0, pane, std::move(text)});
}

} // namespace qv
