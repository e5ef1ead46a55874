#include "simulator/SimDisplayBoard.h"

#include <utility>

namespace qv {

void SimDisplayBoard::Publish(const SimDeviceImage& image, const SimDeviceRanges& ranges) {
    auto copy = std::make_shared<const SimDisplayImage>(SimDisplayImage{image, ranges});
    std::shared_ptr<const SimDisplayImage> previous;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        previous = std::exchange(m_current, std::move(copy));
    }
    // The previous copy is freed here, outside the lock, unless a reader
    // still holds it.
}

std::shared_ptr<const SimDisplayImage> SimDisplayBoard::Current() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

void SimDisplayBoard::Clear() {
    std::shared_ptr<const SimDisplayImage> previous;
    const std::lock_guard<std::mutex> lock(m_mutex);
    previous = std::exchange(m_current, nullptr);
}

} // namespace qv
