#pragma once

#include <string>

// The folders a run needs, checked before its first frame: a run that could keep nothing, or that
// would make a new account over a device id it cannot read, is refused with the reason.
class HostFolders final {
public:
    // The data folder: made (for its owner only) when it is not there, then written into once to
    // see that it can be; its device id file, when there is one, holds an id. False with why,
    // the folder or the file named. Nothing outside a folder made here changes.
    static bool prepareData(const std::string& folder, std::string& why);
    // The resource folder: a folder with the game's "res" folder in it. False with why.
    static bool checkResources(const std::string& folder, std::string& why);
    // The folder the script's shots go into (none: nothing to check), made and tried as the data
    // folder is.
    static bool prepareShots(const std::string& folder, std::string& why);

private:
    // Made when it is not there (for its owner only where asked), then written into once; `what`
    // names it.
    static bool writableFolder(const std::string& what, const std::string& folder, bool ownerOnly, std::string& why);
};
