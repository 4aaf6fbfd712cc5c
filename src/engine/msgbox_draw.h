// SPDX-License-Identifier: GPL-3.0-or-later
// The game's modal message box, drawn over the window picture: a panel with
// the title "Reedwing", the icon, the text (CR LF line breaks) and its OK or
// Yes and No buttons. A backend's modal loop draws it and asks which button
// the pointer or a key picks. Buttons are numbered from the left: OK is 0;
// Yes is 0 and No is 1.
#pragma once

#include <string>

#include "engine/events.h"
#include "engine/surface.h"

namespace rw {

// Draws the box centred on the 640 x 480 frame. hoverButton is the button
// under the pointer (-1 for none); defaultButton gets the heavy frame.
void DrawMessageBox(Surface& frame, const std::string& text, MsgButtons buttons, MsgIcon icon,
                    int hoverButton, int defaultButton = 0);

// The button at (x, y) of the frame, or -1.
int MessageBoxButtonAt(const std::string& text, MsgButtons buttons, int x, int y);

// The button a key picks, or -1: Enter the default button, Escape No (or
// OK), and Y and N their buttons.
int MessageBoxKeyButton(MsgButtons buttons, int key, int defaultButton = 0);

// What pressing a button answers.
MsgAnswer MessageBoxAnswer(MsgButtons buttons, int button);

int MessageBoxButtonCount(MsgButtons buttons);

}  // namespace rw
