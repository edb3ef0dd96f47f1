// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text as a message may show it on one line of a terminal: valid UTF-8 stays,
// control characters, backslashes, bytes that are not UTF-8, and the
// direction and line-separator characters (U+202E, U+2028, ...) are written
// as escapes (\n, \t, \\, \x1b, \u0085, \u202e). Both programs echo what they
// were given through this.
std::string Printable(std::string_view Text);

// True when Text is valid UTF-8 without control characters: what Printable
// leaves as it is, backslashes aside.
bool IsPlainText(std::string_view Text);
