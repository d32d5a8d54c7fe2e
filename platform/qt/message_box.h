#pragma once
#include <QString>
#include <memory>
#include <string>
class QMessageBox;
class QWidget;
namespace kv {
// A modal box in the style bits the game uses (buttons, icon, default button);
// '\r' in the text breaks the line; the game's texts show in the current
// language. Returns the MsgBoxAnswer of the button pressed. Blocks until
// the box is closed (the game is held meanwhile).
int ShowMessageBox(QWidget* parent, const std::string& text, int style, const std::string& title);
// The box ShowMessageBox shows, not yet shown: at least as wide as its title
// needs, so a short text never leaves the title cut.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text, int style,
                                            const std::string& title);
// The width a window needs for a title bar showing title whole beside a
// close button, measured in the application's bold font (the window
// manager's own face is not known; title bars use about this size).
int TitleBarWidth(const QString& title);
} // namespace kv
