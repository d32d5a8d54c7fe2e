#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include "core/game_texts.h"
#include "core/score.h"
#include "core/world.h"
#include "platform/qt/alt_guard.h"
#include "platform/qt/game_text.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/language_menu.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/volume_dialog.h"
#include "render/surface.h"
#include "shell/shell.h"

namespace kv {
namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

bool Checkable(Mnu m) {
    switch (m) {
    case Mnu::Pause: case Mnu::Music: case Mnu::Sound: case Mnu::Easy: case Mnu::Normal: case Mnu::Hard:
    case Mnu::Auto: case Mnu::Manual: case Mnu::Fps: case Mnu::Nowait: case Mnu::Zoom1: case Mnu::Zoom2:
    case Mnu::Zoom3:
        return true;
    default:
        return false;
    }
}

// The score line at 1x: left, top, width, height; text colour 0x00RRGGBB (-1 the default); proportional face.
struct LabelPlace { int x, y, w, h; int color; bool proportional; };
constexpr LabelPlace kLabels[4] = {
    {0, 463, 14, 19, 0x808080, false},    // lblShotmode
    {16, 463, 14, 19, 0x808080, false},   // lblLevel
    {32, 463, 86, 19, 0x0000FF, true},    // lblPlus, blue
    {120, 463, 86, 19, -1, true},         // lblScore
};

// 11.25 points at 96 dots per inch.
constexpr int kScoreFontPx = 15;

constexpr const char* kPauseInactiveKey = "pause_when_inactive";
constexpr int kFlashMs = 2500;

} // namespace

MainWindow::MainWindow(QtPlatform& platform) : QMainWindow(nullptr), platform_(platform) {
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    playfield_ = new PlayfieldView(Ksmap, client_);
    meterFrame_ = new QFrame(client_);
    meterFrame_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    meter_ = new PlayfieldView(MeterWindow, meterFrame_);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = new QLabel(client_);
        l->setObjectName(i == 0 ? "lblShotmode" : i == 1 ? "lblLevel" : i == 2 ? "lblPlus" : "lblScore");
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAutoFillBackground(false);
        if (kLabels[i].color >= 0) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(kLabels[i].color)));
            l->setPalette(pal);
        }
        labels_[i] = l;
    }
    // The screenshot's line, over the score line's labels while it shows.
    flash_ = new QLabel(client_);
    flash_->setObjectName("flash");
    flash_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    flash_->setAutoFillBackground(true);
    flash_->hide();
    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    connect(flashTimer_, &QTimer::timeout, flash_, &QWidget::hide);
    BuildMenus();
    SetGameCaption(TextOf(Text::Title));
    SetKeyMap(ReadKeyMap(platform_.AppPath()));
    new AltGuard([this] { return world.GameMode != Title && isActiveWindow(); }, this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplyZoom(1);
    SyncMenus();
    Present();
}

QMenu* MainWindow::AddMenu(QWidget* parent, Mnu m) {
    QMenu* menu = new QMenu(TranslatedMenuCaption(kv::MenuOf(m).caption), parent);
    menus_[static_cast<int>(m)] = menu;
    actions_[static_cast<int>(m)] = menu->menuAction();
    connect(menu, &QMenu::aboutToShow, this, [this] { platform_.MenuShown(); });
    connect(menu, &QMenu::aboutToHide, this, [this] { platform_.MenuHidden(); });
    return menu;
}

void MainWindow::AddItem(QMenu* menu, Mnu m) {
    const MenuItem& item = kv::MenuOf(m);
    if (std::string_view(item.caption) == "-") {
        QAction* sep = menu->addSeparator();
        actions_[static_cast<int>(m)] = sep;
        return;
    }
    QAction* a = menu->addAction(TranslatedMenuCaption(item.caption));
    a->setObjectName(item.name);
    if (item.shortcut[0]) a->setShortcut(QKeySequence::fromString(Q(item.shortcut)));
    a->setCheckable(Checkable(m));
    actions_[static_cast<int>(m)] = a;
    connect(a, &QAction::triggered, this, [this, m] {
        MenuCommand(m);
        SyncMenus();
    });
}

QAction* MainWindow::AddExtra(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* a = menu->addAction(Q(caption));
    a->setObjectName(name);
    if (shortcut) a->setShortcut(QKeySequence::fromString(Q(shortcut)));
    return a;
}

QAction* MainWindow::Extra(const char* name) const { return findChild<QAction*>(name); }

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* game = AddMenu(bar, Mnu::Game);
    for (Mnu m : {Mnu::Start, Mnu::Pause, Mnu::Break, Mnu::Minus2, Mnu::End}) AddItem(game, m);
    QMenu* option = AddMenu(bar, Mnu::Option);
    for (Mnu m : {Mnu::Music, Mnu::Sound}) AddItem(option, m);
    connect(AddExtra(option, "mnuVolume", "音量(&V)...", nullptr), &QAction::triggered, this,
            &MainWindow::OpenVolumeDialog);
    AddItem(option, Mnu::Minus3);
    QMenu* diff = AddMenu(option, Mnu::Difficulty);
    for (Mnu m : {Mnu::Easy, Mnu::Normal, Mnu::Hard}) AddItem(diff, m);
    option->addMenu(diff);
    QMenu* change = AddMenu(option, Mnu::Change);
    for (Mnu m : {Mnu::Auto, Mnu::Manual}) AddItem(change, m);
    option->addMenu(change);
    AddItem(option, Mnu::Program);
    connect(AddExtra(option, "mnuKeys", "キー設定(&K)...", nullptr), &QAction::triggered, this,
            &MainWindow::OpenKeysDialog);
    for (Mnu m : {Mnu::Minus, Mnu::Fps, Mnu::Nowait}) AddItem(option, m);
    QAction* inactive = AddExtra(option, "mnuPauseInactive", "非アクティブ時に一時停止(&I)", nullptr);
    inactive->setCheckable(true);
    inactive->setChecked(ReadViewValue(platform_.AppPath(), kPauseInactiveKey) != "0");
    connect(inactive, &QAction::toggled, this,
            [this](bool on) { WriteViewValue(platform_.AppPath(), kPauseInactiveKey, on ? "1" : "0"); });
    // Our own View menu: the window zoom.
    QMenu* view = AddMenu(bar, Mnu::View);
    for (Mnu m : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3}) AddItem(view, m);
    view->addSeparator();
    connect(AddExtra(view, "mnuScreenshot", "スクリーンショット(&S)", "F9"), &QAction::triggered, this,
            &MainWindow::TakeScreenshot);
    view->addSeparator();
    auto* language = new LanguageMenu(platform_.AppPath(), view);
    connect(language, &QMenu::aboutToShow, this, [this] { platform_.MenuShown(); });
    connect(language, &QMenu::aboutToHide, this, [this] { platform_.MenuHidden(); });
    view->addMenu(language);
    QMenu* help = AddMenu(bar, Mnu::Help);
    for (Mnu m : {Mnu::Context, Mnu::Minus4, Mnu::Version}) AddItem(help, m);
    for (QMenu* m : {game, option, view, help}) bar->addMenu(m);
    // F10 opens the menu bar at its first menu, as on the desktop the game came from.
    QAction* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    addAction(f10);
    connect(f10, &QAction::triggered, this, [bar] { bar->setActiveAction(bar->actions().constFirst()); });
}

void MainWindow::SetGameCaption(const std::string& text) {
    caption_ = text;
    setWindowTitle(TranslatedGameText(caption_));
}

void MainWindow::Retranslate() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        QAction* a = actions_[i];
        if (a && !a->isSeparator()) a->setText(TranslatedMenuCaption(kv::MenuOf(static_cast<Mnu>(i)).caption));
    }
    setWindowTitle(TranslatedGameText(caption_));
}

void MainWindow::SyncMenus() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        QAction* a = actions_[i];
        if (!a) continue;
        const MenuItem& item = kv::MenuOf(static_cast<Mnu>(i));
        if (a->isEnabled() != item.enabled) a->setEnabled(item.enabled);
        if (a->isCheckable() && a->isChecked() != item.checked) a->setChecked(item.checked);
    }
    int zoom = Checked(Mnu::Zoom3) ? 3 : Checked(Mnu::Zoom2) ? 2 : 1;
    if (zoom != zoom_) ApplyZoom(zoom);
}

void MainWindow::ApplyZoom(int zoom) {
    zoom_ = zoom;
    client_->setFixedSize(333 * zoom, 482 * zoom);
    playfield_->setGeometry(0, 0, 333 * zoom, 461 * zoom);
    meterFrame_->setLineWidth(zoom);
    meterFrame_->setMidLineWidth(0);
    meterFrame_->setGeometry(208 * zoom, 464 * zoom, 124 * zoom, 16 * zoom);
    meter_->setGeometry(2 * zoom, 2 * zoom, 120 * zoom, 12 * zoom);
    for (int i = 0; i < 4; ++i) {
        const LabelPlace& p = kLabels[i];
        labels_[i]->setGeometry(p.x * zoom, p.y * zoom, p.w * zoom, p.h * zoom);
        labels_[i]->setLineWidth(zoom);
        QFont f(p.proportional ? "IPAPGothic" : "IPAGothic");
        f.setPixelSize(kScoreFontPx * zoom);
        f.setBold(true);
        // The proportional digits run a little wider than the face they stand
        // for: drawn a shade tighter, nine of them fit the score label.
        if (p.proportional) f.setLetterSpacing(QFont::AbsoluteSpacing, -0.25 * zoom);
        labels_[i]->setFont(f);
    }
    flash_->setGeometry(0, 463 * zoom, 206 * zoom, 19 * zoom);
    adjustSize();
}

void MainWindow::Present() {
    playfield_->Capture();
    meter_->Capture();
    playfield_->update();
    meter_->update();
    const std::string* texts[4] = {&scoreLine.lblShotmode, &scoreLine.lblLevel, &scoreLine.lblPlus, &scoreLine.lblScore};
    for (int i = 0; i < 4; ++i) {
        if (shown_[i] == *texts[i]) continue;
        shown_[i] = *texts[i];
        labels_[i]->setText(QString::fromStdString(shown_[i]));
    }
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
    else if (down) Command(action);   // reached here with Ctrl or Shift held (fire), past the shortcut
    return true;
}

void MainWindow::SetKeyMap(const KeyMap& map) {
    keys_ = map;
    platform_.ReleaseAllKeys();
    QList<QKeySequence> pause;
    for (int s = 0; s < kKeysPerAction; ++s)
        if (KeyCode k = map.At(KeyAction::Pause, s)) pause.append(QKeySequence(QKeyCombination::fromCombined(k)));
    Action(Mnu::Pause)->setShortcuts(pause);
}

void MainWindow::Command(KeyAction a) {
    if (a == KeyAction::Pause) MenuCommand(Mnu::Pause);
    else if (a == KeyAction::ShotMode) MenuCommand(Checked(Mnu::Auto) ? Mnu::Manual : Mnu::Auto);
    SyncMenus();
}

bool MainWindow::PausesWhenInactive() const {
    QAction* a = Extra("mnuPauseInactive");
    return a && a->isChecked();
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
    WriteViewValue(platform_.AppPath(), kMusicVolumeKey, std::to_string(dialog.Music()));
    WriteViewValue(platform_.AppPath(), kEffectsVolumeKey, std::to_string(dialog.Effects()));
}

QString MainWindow::TakeScreenshot() {
    QString path = SaveScreenshot(playfield_->grab().toImage(), ScreenshotFolder(), QDateTime::currentDateTime());
    ShowFlash(path.isEmpty() ? Q("スクリーンショットを保存できませんでした")
                             : Q("保存しました: ") + QFileInfo(path).fileName());
    return path;
}

void MainWindow::ShowFlash(const QString& text) {
    flash_->setFont(labels_[3]->font());
    flash_->setText(text);
    flash_->show();
    flash_->raise();
    flashTimer_->start(kFlashMs);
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
    QWidget* now = QApplication::activeWindow();
    bool ours = QApplication::activeModalWidget() || QApplication::activePopupWidget() || qobject_cast<QDialog*>(now);
    bool away = (e->type() == QEvent::ActivationChange && !isActiveWindow() && !ours) ||
                (e->type() == QEvent::WindowStateChange && isMinimized());
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) platform_.ReleaseAllKeys();
    if (e->type() == QEvent::LanguageChange) Retranslate();
    if (away && PausesWhenInactive()) PauseForAbsence();
    QMainWindow::changeEvent(e);
}

} // namespace kv
