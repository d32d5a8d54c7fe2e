// SPDX-License-Identifier: GPL-3.0-or-later
// Form1: the main window. It owns the menu bar (MenuBarView), the playfield and
// the score line in its client area (ScoreRow), laid out at the zoom and in
// the place WindowLayout keeps; it hands the keys to the game and opens the
// desktop's own dialogs.
#pragma once
#include <QMainWindow>
#include <functional>
#include <string>

#include "game/overlay.h"
#include "media/render/surface.h"
#include "platform/qt/key_map.h"
#include "shell/desktop_choices.h"

namespace kv {

class MenuBarView;
class PlayfieldView;
class QtPlatform;
class ScoreRow;
class WindowLayout;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QtPlatform& platform);

    // Menu table -> menu bar, and the window's zoom and fullscreen with it.
    void SyncMenus();
    // The game's caption, shown in the current language.
    void SetGameCaption(const std::string& text);
    // Menu captions and the caption in the current language.
    void Retranslate();
    // Copies the playfield, the meter and the score-line texts to the window.
    void Present();
    // Shows the window with its frame at p (screen pixels), at its final size.
    void ShowAt(QPoint p);
    // How the picture is enlarged and turned, the menus checked to match;
    // kept in the view file when the player chose it (save).
    void SetView(const ViewChoice& v, bool save);

    MenuBarView& Menus() { return *menus_; }
    WindowLayout& Layout() { return *layout_; }
    ScoreRow& Row() { return *row_; }
    PlayfieldView* Playfield() { return playfield_; }

    // The keys in use; a new map is applied at once (the pause item's shortcuts too).
    const KeyMap& Keys() const { return keys_; }
    void SetKeyMap(const KeyMap& map);
    // The pause and shot-mode commands, from a key or a game pad; the others
    // go out as commandKey (pressed).
    void Command(KeyAction a);
    // The overlays drawn over the frame shown (none unless they are chosen
    // and practice or a replay is on), asked for at every frame.
    void SetOverlays(std::function<OverlayChoice()> now) { overlays_ = std::move(now); }
    // F9: the playfield at the current zoom into the picture folder; the
    // file's name flashes in the score line. Returns the path, "" on failure.
    QString TakeScreenshot();

signals:
    // A command key of practice and the replays, pressed (down) or let go.
    void commandKey(KeyAction a, bool down);
    // A frame has been shown (also each time a paused frame is shown again).
    void presented();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // A key for the game or for a command; false when the key is not ours.
    bool KeyEvent(QKeyEvent* e, bool down);
    void PauseForAbsence();
    void OpenKeysDialog();
    void OpenVolumeDialog();

    QtPlatform& platform_;
    PlayfieldView* playfield_ = nullptr;
    ScoreRow* row_ = nullptr;
    MenuBarView* menus_ = nullptr;
    WindowLayout* layout_ = nullptr;
    std::string caption_;
    KeyMap keys_;
    Surface overlaid_;   // the frame with the overlays over it, while they are shown
    std::function<OverlayChoice()> overlays_;
};

} // namespace kv
