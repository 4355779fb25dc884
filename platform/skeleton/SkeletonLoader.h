#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// Reads skeleton and atlas files, keeping what was read so that many skeletons of one file
// share one copy. A file that cannot be read or parsed gives empty data (never null) and an
// error text; a missing atlas leaves the skeleton data usable (it animates and fires events but
// has no pictures) with the error text saying so.
class SkeletonLoader final {
public:
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    struct Result {
        std::shared_ptr<const SkeletonData> data;
        std::shared_ptr<const Atlas> atlas;  // null when the atlas could not be read
        std::string error;                   // empty when both files were read
    };

    // How files are read (by default through the file utilities' search paths). An empty reader
    // restores that.
    static void setFileReader(FileReader reader);
    static Result load(const std::string& jsonPath, const std::string& atlasPath, float scale);
    // Reads and parses the files on the background loader, so that a later load finds them kept.
    // Nothing changes for files that cannot be read: their later load reports it as ever.
    static void preload(const std::string& jsonPath, const std::string& atlasPath, float scale);
    static void clearCache();
};

}  // namespace skeleton
