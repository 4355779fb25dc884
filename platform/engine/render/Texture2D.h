#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture as the headless renderer knows it: where it came from and how large it is. No pixels
// are held; the texture cache fills these in from the image headers.
class Texture2D final : public Ref {
public:
    static Texture2D* create(std::string path, const Size& size, bool placeholder = false);

    const std::string& getPath() const { return m_path; }
    const Size& getContentSize() const { return m_size; }
    int getPixelsWide() const { return static_cast<int>(m_size.width); }
    int getPixelsHigh() const { return static_cast<int>(m_size.height); }
    // True when the file was missing and this stands in for it.
    bool isPlaceholder() const { return m_placeholder; }

private:
    Texture2D(std::string path, const Size& size, bool placeholder)
        : m_path(std::move(path)), m_size(size), m_placeholder(placeholder) {}

    std::string m_path;
    Size m_size;
    bool m_placeholder;
};

}  // namespace engine
