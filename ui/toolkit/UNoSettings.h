// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program stores nothing between runs. Qt's own per-user settings (the
// colour dialog's custom colours) would be written to the user's config folder
// at exit; this points them at a folder inside the program's resources,
// which reads as empty and can never be written, so they last for the run.
// Must run before the first colour dialog is opened.
void StoreNoSettings();
