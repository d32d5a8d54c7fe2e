#pragma once
#include <string>
class QWidget;
namespace kv {
// A modal box in the style bits the game uses (buttons, icon, default button);
// '\r' in the text breaks the line; the game's texts show in the current
// language. Returns the MsgBoxAnswer of the button pressed.
int ShowMessageBox(QWidget* parent, const std::string& text, int style, const std::string& title);
} // namespace kv
