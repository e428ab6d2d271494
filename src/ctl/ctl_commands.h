// The commands of z62ctl, each returning the exit status.
#pragma once

#include <filesystem>

#include "ctl/ctl_arguments.h"

namespace z62 {

// Runs the parsed command. `settingsFile` is the window's settings file, read but never written.
int RunCtlCommand(const CtlArguments& arguments, const std::filesystem::path& settingsFile);

}  // namespace z62
