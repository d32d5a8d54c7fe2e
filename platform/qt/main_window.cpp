// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <cstdio>
#include <utility>

#include "base/game_texts.h"
#include "base/world.h"
#include "media/render/surface.h"
#include "platform/qt/game_text.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/score_row.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/volume_dialog.h"
#include "platform/qt/window_layout.h"
#include "shell/desktop_choices.h"
#include "shell/shell.h"

namespace kv {

MainWindow::MainWindow(QtPlatform& platform) : QMainWindow(nullptr), platform_(platform) {
    // Fixed single border, no minimise or maximise button: without
    // CustomizeWindowHint Qt asks every window manager for all the buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    auto* client = new QWidget(this);
    setCentralWidget(client);
    playfield_ = new PlayfieldView(Ksmap, client);
    row_ = new ScoreRow(client);
    menus_ = new MenuBarView(*this, platform_);
    connect(menus_, &MenuBarView::commandRun, this, &MainWindow::SyncMenus);
    connect(menus_, &MenuBarView::volumeWanted, this, &MainWindow::OpenVolumeDialog);
    connect(menus_, &MenuBarView::keysWanted, this, &MainWindow::OpenKeysDialog);
    connect(menus_, &MenuBarView::screenshotWanted, this, &MainWindow::TakeScreenshot);
    SetGameCaption(TextOf(Text::Title));
    SetKeyMap(ReadKeyMap(platform_.AppPath()));
    layout_ = new WindowLayout(*this, *client, *playfield_, *row_);
    connect(layout_, &WindowLayout::zoomLimitChanged, this, &MainWindow::SyncMenus);
    connect(layout_, &WindowLayout::fullScreenChanged, menus_, &MenuBarView::SetFullScreen);
    connect(menus_, &MenuBarView::viewChosen, this, [this](const ViewChoice& v) { SetView(v, true); });
    SetView(ReadViewChoice(platform_.AppPath()), false);
    SyncMenus();
    Present();
}

void MainWindow::SetGameCaption(const std::string& text) {
    caption_ = text;
    setWindowTitle(TranslatedGameText(caption_));
}

void MainWindow::Retranslate() {
    menus_->Retranslate();
    setWindowTitle(TranslatedGameText(caption_));
}

void MainWindow::SyncMenus() {
    layout_->MarkZoomsThatFit();
    menus_->Sync();
    layout_->FollowMenus();
    menus_->GiveKeysOnGameStart();
}

void MainWindow::ShowAt(QPoint p) {
    // Every size the window will have is set before it is first shown: no
    // frame of the wrong size (white), no move after a resize.
    SyncMenus();
    layout_->LimitZoomAt(p);
    Present();
    layout_->ShowAt(p);
}

void MainWindow::SetView(const ViewChoice& v, bool save) {
    layout_->SetView(v);
    menus_->ShowView(v);
    if (save) SaveViewChoice(platform_.AppPath(), v);
}

void MainWindow::Present() {
    const OverlayChoice over = overlays_ ? overlays_() : OverlayChoice{};
    if (over.Any()) {
        // Shown over a copy of the frame: the playfield itself is the same
        // again once it has been taken (the pixels swapped, not copied back).
        DrawOverlays(overlaid_, Ksmap, over);
        std::swap(Ksmap.px, overlaid_.px);
        playfield_->Capture();
        std::swap(Ksmap.px, overlaid_.px);
    } else {
        playfield_->Capture();
    }
    row_->Present(scoreLine);
    emit presented();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    layout_->Shown();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The close box runs the same shut-down as the Exit item.
    if (!ShuttingDown()) ShutDown();
    e->accept();
}

bool MainWindow::KeyEvent(QKeyEvent* e, bool down) {
    KeyCode code = KeyCodeOf(*e);
    KeyAction action;
    int slot = 0;
    // Esc and Pause/Break pause as F3 does, whatever the map says.
    if (code == Qt::Key_Escape || code == Qt::Key_Pause) action = KeyAction::Pause;
    else if (!keys_.Find(code, action, slot)) return false;
    // The key state counts, not the repeat.
    if (e->isAutoRepeat()) return true;
    Key k;
    if (GameKeyOf(action, slot, k)) platform_.SetKey(k, down);
    else if (action != KeyAction::Pause && action != KeyAction::ShotMode) emit commandKey(action, down);
    else if (down) Command(action);   // reached here with Ctrl or Shift held (fire), past the shortcut
    return true;
}

void MainWindow::SetKeyMap(const KeyMap& map) {
    keys_ = map;
    platform_.ReleaseAllKeys();
    menus_->SetPauseKeys(map);
}

void MainWindow::Command(KeyAction a) {
    if (a == KeyAction::Pause) MenuCommand(Mnu::Pause);
    else if (a == KeyAction::ShotMode) MenuCommand(Checked(Mnu::Auto) ? Mnu::Manual : Mnu::Auto);
    else emit commandKey(a, true);
    SyncMenus();
}

void MainWindow::PauseForAbsence() {
    if (world.GameMode == Title || Checked(Mnu::Pause) || ShuttingDown()) return;
    Command(KeyAction::Pause);
}

void MainWindow::OpenKeysDialog() {
    platform_.ReleaseAllKeys();
    KeysDialog dialog(this, keys_);
    if (dialog.exec() != QDialog::Accepted) return;
    SetKeyMap(dialog.Map());
    WriteKeyMap(platform_.AppPath(), keys_);
}

void MainWindow::OpenVolumeDialog() {
    platform_.ReleaseAllKeys();
    int music = platform_.MusicVolume(), effects = platform_.EffectsVolume();
    VolumeDialog dialog(this, music, effects);
    connect(&dialog, &VolumeDialog::volumesChanged, this, [this](int m, int e) { platform_.SetVolumes(m, e); });
    connect(&dialog, &VolumeDialog::testToneWanted, this, [this] { platform_.PlayTestTone(); });
    if (dialog.exec() != QDialog::Accepted) {
        platform_.SetVolumes(music, effects);
        return;
    }
    platform_.SetVolumes(dialog.Music(), dialog.Effects());
    SaveVolumes(platform_.AppPath(), dialog.Music(), dialog.Effects());
}

QString MainWindow::TakeScreenshot() {
    const QString folder = ScreenshotFolder();
    // The picture upright, whole game pixels, however it is shown.
    QString path = SaveScreenshot(playfield_->Image(), folder, QDateTime::currentDateTime());
    // The score line holds the time the name carries; the whole path goes to the terminal.
    if (path.isEmpty()) {
        std::fprintf(stderr, "korvane: the screenshot could not be saved in %s\n", qPrintable(folder));
        row_->Flash(tr("保存できませんでした"));
    } else {
        std::fprintf(stderr, "korvane: screenshot saved: %s\n", qPrintable(path));
        row_->Flash(tr("保存: %1").arg(ScreenshotShortName(path)));
    }
    return path;
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    if (!KeyEvent(e, true)) QMainWindow::keyPressEvent(e);
}

void MainWindow::keyReleaseEvent(QKeyEvent* e) {
    if (!KeyEvent(e, false)) QMainWindow::keyReleaseEvent(e);
}

void MainWindow::focusOutEvent(QFocusEvent* e) {
    // A click elsewhere never leaves the ship drifting on a key held before it.
    platform_.ReleaseAllKeys();
    QMainWindow::focusOutEvent(e);
}

void MainWindow::changeEvent(QEvent* e) {
    // Out of sight: another window in front (our own dialogs and menus hold
    // the game by themselves) or minimised.
    // departs: pause-when-away
    QWidget* now = QApplication::activeWindow();
    bool ours = QApplication::activeModalWidget() || QApplication::activePopupWidget() || qobject_cast<QDialog*>(now);
    bool away = (e->type() == QEvent::ActivationChange && !isActiveWindow() && !ours) ||
                (e->type() == QEvent::WindowStateChange && isMinimized());
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) platform_.ReleaseAllKeys();
    if (e->type() == QEvent::LanguageChange) Retranslate();
    if (away && menus_->PausesWhenInactive()) PauseForAbsence();
    // A fixed-size window is never maximised, whatever button a title bar
    // drawn by the toolkit itself (Wayland) still shows.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) && !layout_->Resizable())
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QMainWindow::changeEvent(e);
}

} // namespace kv
