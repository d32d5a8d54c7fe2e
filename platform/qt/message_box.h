// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <memory>
#include <string>

#include "base/seam/platform.h"

class QMessageBox;
class QWidget;
namespace kv {
// A modal box of one of the game's kinds (buttons, icon, default button);
// '\r' in the text breaks the line; the game's texts show in the current
// language. Returns the answer of the button pressed, DismissAnswer(kind)
// when closed another way. Blocks until the box is closed, running the event
// loop meanwhile (the game is held).
Answer ShowMessageBox(QWidget* parent, BoxKind kind, const std::string& text, const std::string& title);
// The box ShowMessageBox shows, not yet shown: at least as wide as its title
// needs, so a short text never leaves the title cut.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, BoxKind kind, const std::string& text,
                                            const std::string& title);
// The width a window needs for a title bar showing title whole beside a
// close button, measured in the application's bold font (the window
// manager's own face is not known; title bars use about this size).
int TitleBarWidth(const QString& title);
} // namespace kv
