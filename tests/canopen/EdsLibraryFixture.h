#pragma once
// A device library in a temporary data folder: eds/ and eds/bmp/ with
// files the tests name, and the catalogue file.
#include "EdsTestFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qv::test {

class EdsLibraryFixture : public ::testing::Test {
protected:
    EdsLibraryFixture() { std::filesystem::create_directories(Eds("bmp")); }

    const std::string& Dir() const { return m_dir.Path(); }
    std::string Eds(const std::string& name) const { return m_dir.File("eds/" + name); }
    std::string Bmp(const std::string& name) const { return m_dir.File("eds/bmp/" + name); }
    std::string Outside(const std::string& name) const { return m_dir.File(name); }

    void WriteCatalogue(const std::string& bytes) const { WriteFileBytes(Eds("EDSpz.txt"), bytes); }
    std::string Catalogue() const { return ReadFileBytes(Eds("EDSpz.txt")); }
    // An EDS file in eds/ naming its product, and a picture in eds/bmp/.
    void AddDevice(const std::string& eds, const std::string& product, const std::string& picture) const {
        WriteFileBytes(Eds(eds), SmallDeviceEds(product.c_str()));
        WriteFileBytes(Bmp(picture), "BM");
    }

private:
    TempDir m_dir;
};

} // namespace qv::test
