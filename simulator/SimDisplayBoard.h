#pragma once
// Where the scan publishes the display image for readers on other threads.
// A reader takes the latest image and keeps it as long as it likes; the
// next publication makes a new one, so no reader ever sees a half copy and
// none holds up the scan.
#include "simulator/SimDisplayImage.h"

#include <memory>
#include <mutex>

namespace qv {

class SimDisplayBoard {
public:
    // Copies the image and its ranges and makes the copy the current one.
    void Publish(const SimDeviceImage& image, const SimDeviceRanges& ranges);
    // The latest published image; null before the first publication.
    std::shared_ptr<const SimDisplayImage> Current() const;
    // Drops the published image (simulation off: views show no values).
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const SimDisplayImage> m_current;
};

} // namespace qv
