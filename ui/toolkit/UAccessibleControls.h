// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Makes the toolkit's own controls speak to assistive technology as the
// mouse uses them: a TRxSpinEdit is a spin box with its value and range and
// the two steps of its buttons as actions; a TColorSwatch is a button whose
// press asks for a new colour. Their names are the widgets' accessible names.
// Safe to call more than once.
void InstallAccessibleControls();

// Installs them and hands Parent back: the controls pass their parent through
// it to their base class, which may already announce the new control to
// assistive technology and so fix which interface speaks for it.
QWidget* WithAccessibleControls(QWidget* Parent);
