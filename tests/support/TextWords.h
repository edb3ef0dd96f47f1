// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The words of Text joined by single spaces: text a tool laid out over lines
// (pdftotext), compared as it reads.
std::string Squeezed(const std::string& Text);
