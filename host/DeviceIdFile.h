#pragma once

#include <cstdint>
#include <string>

// A seeded run starts a fresh data folder with a device id made from the seed, so that two runs
// of one road are the same player to the server. A folder that has an id file keeps it as it is.
void seedDeviceIdFile(const std::string& dataFolder, std::uint32_t seed);
