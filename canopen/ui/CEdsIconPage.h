#pragma once
// Page 30739 of the EDS wizard: the picture (a BMP file) of the device being
// installed. The wizard starts it on the library's default picture; Browse
// chooses another, which the wizard learns through the callback.
#include <QtWidgets/QWidget>

#include <functional>
#include <string>

namespace qv {

class CEdsIconPage : public QWidget {
public:
    static constexpr int kIdd = 30739;
    static constexpr int kIdPath = 1310;
    static constexpr int kIdBrowse = 1306;
    static constexpr int kTextHeading = 0xE000;

    explicit CEdsIconPage(QWidget* parent = nullptr);

    const std::string& IconPath() const { return m_path; }
    void SetIconPath(std::string path);
    // Told when Browse chose a picture.
    void SetChoiceListener(std::function<void()> listener) { m_listener = std::move(listener); }

    void OnBrowse();

private:
    std::string m_path;
    std::function<void()> m_listener;
};

} // namespace qv
