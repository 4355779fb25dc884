/*
 * Checks a run's folders and reports the first problem through a false result and a sentence in
 * why. The data and shots folders share writableFolder, which makes a missing folder and proves it
 * writable by creating a real file; the resource folder is only looked at.
 */
#include "HostFolders.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/DesktopActivity.h"

namespace fs = std::filesystem;

bool HostFolders::writableFolder(const std::string& what, const std::string& folder, bool ownerOnly, std::string& why) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found) {
        if (!fs::create_directories(folder, error)) {
            why = "the " + what + " " + folder + " cannot be made: " + error.message();
            return false;
        }
        // Only a folder made just now gets its permissions set; one that was already there keeps
        // its own.
        if (ownerOnly) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    } else if (!fs::is_directory(status)) {
        why = "the " + what + " " + folder + " is not a folder";
        return false;
    }
    // A folder that takes no file would keep nothing of the run.
    std::string probe = (fs::path(folder) / ".write-check-XXXXXX").string();
    // mkstemp picks an unused name, so no existing file is touched, and writes it over the X's in
    // probe, which is how unlink below finds the file.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = "the " + what + " " + folder + " cannot be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool HostFolders::prepareData(const std::string& folder, std::string& why) {
    // The settings store and the device id are written there: a run that cannot would make an
    // account on the server that no later run reaches.
    if (!writableFolder("data folder", folder, true, why)) return false;
    // Read after the folder check, so the folder exists by now. Only a fault refuses the run; an
    // empty id without a fault passes.
    const host::DesktopActivity::KeptId kept = host::DesktopActivity::readDeviceId(folder);
    if (!kept.fault.empty()) {
        why = "the device id file " + (fs::path(folder) / host::DesktopActivity::kDeviceIdFile).string() + " " +
              kept.fault + "; it is left as it is (write the device's id in it, or remove it for a new device)";
        return false;
    }
    return true;
}

bool HostFolders::checkResources(const std::string& folder, std::string& why) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        // The second look tells a path that is something else, such as a file, from one that does
        // not exist.
        why = "the resource folder " + folder + (fs::exists(folder, error) ? " is not a folder" : " is not there");
        return false;
    }
    if (!fs::is_directory(fs::path(folder) / "res", error)) {
        why = "the resource folder " + folder + " has no res folder of the game's";
        return false;
    }
    return true;
}

bool HostFolders::prepareShots(const std::string& folder, std::string& why) {
    // An empty name succeeds at once and leaves why untouched.
    return folder.empty() || writableFolder("shots folder", folder, false, why);
}
