#pragma once
// The pictures of the network view: the master's picture file of the data
// folder, each slave's picture file, and the built-in slave picture for a
// slave without one. Files are read once and kept while the view lives; a
// file that cannot be read stays missing. The node ids and labels are kept
// as pictures too, each made the first time its text shows: a repaint of a
// full network then lays out no text.
#include "canopen/NetworkPainter.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace qv {

class NetworkPictures : public NodePictures {
public:
    // programDir: the data folder whose eds/bmp/ holds the master's picture.
    explicit NetworkPictures(std::string programDir);

    const Image* MasterPicture() override;
    const Image* SlavePicture(const std::string& path) override;
    NodeLayoutSizes LayoutSizes() override;
    const Image* TextPicture(const std::string& text, const Font& font, Size box, unsigned format) override;

    // The built-in picture of a slave without a picture file, 47 x 47.
    static Image BuiltInSlavePicture();

private:
    const Image* Load(const std::string& path);

    std::string m_programDir;
    std::map<std::string, std::optional<Image>> m_files;
    // By text, font and box; a changed label or id is a new entry.
    using TextKey =
        std::tuple<std::string, std::string, int32_t, int32_t, int32_t, bool, int32_t, int32_t, unsigned>;
    std::map<TextKey, Image> m_texts;
    Image m_builtInSlave;
};

} // namespace qv
