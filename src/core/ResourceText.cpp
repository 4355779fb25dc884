#include "core/ResourceText.h"

#include <fstream>
#include <sstream>

std::string ResourceText::read(const std::string& name) {
    // Until the engine's file utilities land, resources are looked up under the folder named
    // by THORNVEIL_RESOURCES, then under its "res" subfolder.
    const char* root = std::getenv("THORNVEIL_RESOURCES");
    const std::string base = root ? std::string(root) : std::string(".");
    for (const std::string& path : {base + "/" + name, base + "/res/" + name}) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return {};
}
