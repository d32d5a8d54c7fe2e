// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menu bar: the program's MenuBar (base/menu.h) shown, with
// our own items beside its table: captions in the current language, checks
// and greying following the program's. An open menu holds the game; once every menu is
// closed, and from a game's first frame, the keyboard is the game's again.
#pragma once
#include <QObject>
#include <initializer_list>

#include "base/menu.h"
#include "shell/desktop_choices.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace kv {

class FullScreenMenu;
class KeyMap;
class QtPlatform;

class MenuBarView : public QObject {
    Q_OBJECT
public:
    // Builds the menus into window's menu bar; their shortcuts work on the
    // window itself, so they work with the bar hidden in fullscreen too.
    MenuBarView(QMainWindow& window, QtPlatform& platform);

    // Menu table -> menu bar: captions stay, checks and enabled states follow.
    void Sync();
    // However a game was started (F2, the menu, the command line, a replay),
    // the keys are the game's from its first frame.
    void GiveKeysOnGameStart();
    // The keyboard to the game, out of the menu bar's hands.
    void GiveKeysToGame();
    // Every caption again in the current language.
    void Retranslate();
    // The pause item's shortcuts: the pause keys of map.
    void SetPauseKeys(const KeyMap& map);
    // Fullscreen has no bar: the menus open at the screen's top edge or by a right click.
    void SetFullScreen(bool on);
    // Opens the bar's first menu, or the fullscreen menu while the bar is
    // hidden; for the game pad's Back.
    void OpenMenuBar();

    QAction* Action(Mnu m) { return actions_[static_cast<int>(m)]; }
    QMenu* MenuOf(Mnu m) { return menus_[static_cast<int>(m)]; }
    // The items of our own beyond the menu table, by window name:
    // mnuVolume, mnuKeys, mnuPauseInactive, mnuScreenshot.
    QAction* Extra(const char* name) const;
    // The menu bar's menus in one menu, opened in fullscreen.
    QMenu* FullScreenMenuOf();
    // The game pauses itself while it is out of sight (設定 → 非アクティブ時に一時停止).
    bool PausesWhenInactive() const;
    // Checks the scaling and the turn shown (表示 → 拡大方式, 回転).
    void ShowView(const ViewChoice& v);

signals:
    // An item of the table has run its command: the window follows the table.
    void commandRun();
    void volumeWanted();
    void keysWanted();
    void screenshotWanted();
    // The player chose another scaling or turn.
    void viewChosen(const ViewChoice& v);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Build();
    QMenu* BuildOptionMenu();
    QMenu* BuildViewMenu();
    // 拡大方式 (whole pixels, fill) and 回転 (none, right, left) into view.
    void AddViewChoices(QMenu* view);
    ViewChoice CheckedView() const;
    QMenu* AddMenu(QWidget* parent, Mnu m);
    void AddItem(QMenu* menu, Mnu m);
    void AddItems(QMenu* menu, std::initializer_list<Mnu> items);
    // A submenu of menu holding items.
    void AddSubmenu(QMenu* menu, Mnu m, std::initializer_list<Mnu> items);
    QAction* AddExtra(QMenu* menu, const char* name, const char* caption, const char* shortcut);
    // The menu holds the game while it is open.
    void HoldsTheGame(QMenu* menu);

    QMainWindow& window_;
    QMenuBar* bar_;
    QtPlatform& platform_;
    QAction* actions_[static_cast<int>(Mnu::Count)] = {};
    QMenu* menus_[static_cast<int>(Mnu::Count)] = {};
    FullScreenMenu* fullScreenMenu_ = nullptr;
    bool playing_ = false;   // a game was running at the last GiveKeysOnGameStart
};

} // namespace kv
