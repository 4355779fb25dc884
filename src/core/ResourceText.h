#pragma once

#include <string>

// Whole text files of the app's resources, found through the file search paths. A missing file
// reads as empty text.
class ResourceText final {
public:
    static std::string read(const std::string& name);
};
