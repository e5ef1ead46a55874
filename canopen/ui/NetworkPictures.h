#pragma once
// The pictures of the network view: the master's picture file of the data
// folder, each slave's picture file, and the built-in slave picture for a
// slave without one. Files are read once and kept while the view lives; a
// file that cannot be read stays missing.
#include "canopen/NetworkPainter.h"

#include <map>
#include <optional>
#include <string>

namespace qv {

class NetworkPictures : public NodePictures {
public:
    // programDir: the data folder whose eds/bmp/ holds the master's picture.
    explicit NetworkPictures(std::string programDir);

    const Image* MasterPicture() override;
    const Image* SlavePicture(const std::string& path) override;
    NodeLayoutSizes LayoutSizes() override;

    // The built-in picture of a slave without a picture file, 47 x 47.
    static Image BuiltInSlavePicture();

private:
    const Image* Load(const std::string& path);

    std::string m_programDir;
    std::map<std::string, std::optional<Image>> m_files;
    Image m_builtInSlave;
};

} // namespace qv
