/*
 * Makes the folder before the first picture, then leaves drawing and writing to ScreenShot.
 */
#include "shot/ShotFolder.h"

#include <filesystem>
#include <system_error>

#include "shot/ScreenShot.h"

bool ShotFolder::take(const engine::Director& director, const std::string& name, std::string& why) {
    const std::filesystem::path folder(m_folder);
    if (!m_made) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // A folder that already exists sets no error.
        if (error) {
            why = "cannot make the shots' folder " + m_folder + ": " + error.message();
            return false;
        }
        // Reached only on success, so after a failure the next shot tries again.
        m_made = true;
    }
    return ScreenShot::writeFrame(director, (folder / (name + ".png")).string(), m_scale, why);
}
