#pragma once

#include <string>

namespace engine {
class Director;
}

// The folder a script's shots go into, made on the first shot: each one NAME.png there.
class ShotFolder final {
public:
    ShotFolder(std::string folder, double scale) : m_folder(std::move(folder)), m_scale(scale) {}

    // The director's last frame as NAME.png; false with why.
    bool take(const engine::Director& director, const std::string& name, std::string& why);

private:
    std::string m_folder;
    double m_scale;
    bool m_made = false;
};
