// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageLayout.h"

#include <string>

// The paper the user's system is set to, as libpaper reads it: PAPERSIZE,
// then the file PAPERCONF names or /etc/papersize. A4 when nothing is set or
// the setting names a paper the book is not laid out for; Note then says so,
// in a line for standard error.
struct TDefaultPaper {
    TPaper Paper = TPaper::A4;
    std::string Note; // empty when the setting was used, or there was none
};
TDefaultPaper DefaultPaper();
