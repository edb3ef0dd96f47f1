// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The options that labyrinth-cli's help text names, each once, in the order
// they first appear: the documentation and the completion must offer them all.
std::vector<std::string> UsageOptions();
