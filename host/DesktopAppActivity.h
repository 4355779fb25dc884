#pragma once

#include <memory>
#include <string>

#include "host/DesktopActivity.h"

// The app's activity as the desktop host plays it: its class, and the few of its static
// methods that have a desktop behaviour. Every other method of the class is missing, as on a
// device without a store: the game takes the bridge's missing-method road for it.
inline constexpr const char* kAppActivityClass = "org/lumenkit/cpp/AppActivity";

std::unique_ptr<host::DesktopActivity> makeDesktopAppActivity(const std::string& writableDirectory);
