#pragma once
// The rows of the element picture: each row a caption and the elements it
// shows, made afresh for every panel (comments hidden, comments shown,
// monitored). Add a row to show another element class.
#include "core/element/CElement.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

struct PictureRow {
    std::string caption;
    std::function<std::vector<std::unique_ptr<CElement>>()> make;
};

std::vector<PictureRow> PictureRows();
// The operand values of the monitored panel.
std::map<std::string, int32_t> PictureValues();
// The instruction tip texts that give the boxes their pin labels.
std::string PictureTip(int32_t code);

} // namespace qv::test
