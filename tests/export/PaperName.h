// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageLayout.h"

#include <ostream>

// Test names in CTest show the paper's name, not its bytes.
inline void PrintTo(TPaper Paper, std::ostream* Out)
{
    *Out << PaperSheet(Paper).Name;
}
