// Form1: the main window. The menu bar mirrors the menu model (core/menu.h),
// the playfield and the score line sit in the client area, 333 x 482 pixels
// at 1x and enlarged in whole steps by the View menu.
#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QMenu>
#include <string>

#include "core/menu.h"
#include "platform/qt/key_map.h"
#include "platform/qt/pointer_hider.h"

class QAction;
class QTimer;

namespace kv {

class QtPlatform;
class PlayfieldView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QtPlatform& platform);

    // Menu model -> menu bar: captions stay, checks and enabled states follow.
    void SyncMenus();
    // The game's caption, shown in the current language.
    void SetGameCaption(const std::string& text);
    // Menu captions and the caption in the current language.
    void Retranslate();
    // Copies the playfield, the meter and the score-line texts to the window.
    void Present();
    int Zoom() const { return zoom_; }
    // The largest zoom the window's screen holds (1..3).
    int MaxZoom() const { return maxZoom_; }
    bool FullScreen() const { return fullScreen_; }
    // Puts the window's frame at p (screen pixels), its size final, and shows it.
    void ShowAt(QPoint p);
    // Moves the frame to p: the corner of the frame, under any window manager.
    void MoveFrameTo(QPoint p);
    // The title and menu bars' height (estimated until the frame is known).
    int BarsHeight() const;
    // The frame's place as the player left it; the windowed place while fullscreen.
    QPoint FramePosition() const;
    QAction* Action(Mnu m) { return actions_[static_cast<int>(m)]; }
    QMenu* MenuOf(Mnu m) { return menus_[static_cast<int>(m)]; }
    QLabel* Label(int i) { return labels_[i]; }   // 0 lblShotmode, 1 lblLevel, 2 lblPlus, 3 lblScore
    PlayfieldView* Playfield() { return playfield_; }
    PlayfieldView* Meter() { return meter_; }

    // The keys in use; a new map is applied at once (the pause item's shortcuts too).
    const KeyMap& Keys() const { return keys_; }
    void SetKeyMap(const KeyMap& map);
    // The pause and shot-mode commands, from a key or a game pad.
    void Command(KeyAction a);
    // The game pauses itself while it is out of sight (設定 → 非アクティブ時に一時停止).
    bool PausesWhenInactive() const;
    // The items of our own beyond the menu table, by window name:
    // mnuVolume, mnuKeys, mnuPauseInactive, mnuScreenshot.
    QAction* Extra(const char* name) const;
    // F9: the playfield at the current zoom into the picture folder; the
    // file's name flashes in the score line. Returns the path, "" on failure.
    QString TakeScreenshot();
    QLabel* Flash() { return flash_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildMenus();
    QMenu* AddMenu(QWidget* parent, Mnu m);
    void AddItem(QMenu* menu, Mnu m);
    void ApplyZoom(int zoom);
    void ApplyFullScreen(bool on);
    // The score line's widgets at scale t, its top-left corner at origin.
    void LayOutStatusRow(QPoint origin, int t);
    void LayOutFullScreen();
    // Finds the largest zoom the screen holds; greys out the larger ones.
    void UpdateZoomLimit();
    // The zoom the menu asks for, within the screen's limit.
    int WantedZoom() const;
    // The frame kept on its screen's free area after the size changed.
    void KeepOnScreen();
    QRect AvailableArea() const;
    QMargins FrameMargins() const;
    bool KeyEvent(QKeyEvent* e, bool down);
    QAction* AddExtra(QMenu* menu, const char* name, const char* caption, const char* shortcut);
    void PauseForAbsence();
    // The keyboard to the game, out of the menu bar's hands.
    void GiveKeysToGame();
    void OpenKeysDialog();
    void OpenVolumeDialog();
    void ShowFlash(const QString& text);

    QtPlatform& platform_;
    QWidget* client_ = nullptr;
    PlayfieldView* playfield_ = nullptr;
    PlayfieldView* meter_ = nullptr;
    QFrame* meterFrame_ = nullptr;
    QWidget* statusBack_ = nullptr;   // the score line's own ground in fullscreen
    QLabel* labels_[4] = {};
    std::string shown_[4];
    std::string caption_;
    QAction* actions_[static_cast<int>(Mnu::Count)] = {};
    QMenu* menus_[static_cast<int>(Mnu::Count)] = {};
    int zoom_ = 0;
    KeyMap keys_;
    QLabel* flash_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    int maxZoom_ = 3;
    bool fullScreen_ = false;
    bool playing_ = false;   // a game was running at the last SyncMenus
    QPoint windowedPos_;
    PointerHider pointer_;
};

} // namespace kv
