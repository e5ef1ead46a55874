/*
 * Keeps pictures in one program-wide map, under handles given out by a rising counter.
 */
#include "controls/markup/ImageHandles.h"

#include <map>

namespace qv {
namespace {

struct Registry {
    std::map<uint32_t, Image> images;
    uint32_t next = 0x100;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

uint32_t RegisterImageHandle(Image image) {
    Registry& r = TheRegistry();
    // Once the counter has wrapped, 0 and handles still in use are passed over.
    while (r.next == 0 || r.images.count(r.next))
        ++r.next;
    const uint32_t handle = r.next++;
    r.images.emplace(handle, std::move(image));
    return handle;
}

void ReleaseImageHandle(uint32_t handle) {
    TheRegistry().images.erase(handle);
}

// The pointer stays valid while other handles come and go, until this one is released.
const Image* FindImageHandle(uint32_t handle) {
    const auto& images = TheRegistry().images;
    const auto it = images.find(handle);
    return it == images.end() ? nullptr : &it->second;
}

} // namespace qv
