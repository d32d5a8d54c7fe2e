#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>

#include "core/game_texts.h"
#include "core/score.h"
#include "core/world.h"
#include "platform/qt/alt_guard.h"
#include "platform/qt/game_text.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/language_menu.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/score_font.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/volume_dialog.h"
#include "platform/qt/window_placement.h"
#include "render/surface.h"
#include "shell/shell.h"

namespace kv {
namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

bool Checkable(Mnu m) {
    switch (m) {
    case Mnu::Pause: case Mnu::Music: case Mnu::Sound: case Mnu::Easy: case Mnu::Normal: case Mnu::Hard:
    case Mnu::Auto: case Mnu::Manual: case Mnu::Fps: case Mnu::Nowait: case Mnu::Zoom1: case Mnu::Zoom2:
    case Mnu::Zoom3: case Mnu::ZoomFit: case Mnu::FullScreen:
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

// The client area at 1x: the playfield above, the score line below it.
constexpr QSize kClient1x(333, 482);
constexpr int kPlayfieldH = 461;
// A window manager's frame before it has told its own: title bar and borders.
constexpr QMargins kGuessedFrame(2, 28, 2, 2);

// The untranslated caption of an item of our own, for Retranslate.
constexpr const char* kSourceCaption = "kvSourceCaption";
constexpr const char* kPauseInactiveKey = "pause_when_inactive";
constexpr int kFlashMs = 2500;

} // namespace

MainWindow::MainWindow(QtPlatform& platform) : QMainWindow(nullptr), platform_(platform) {
    // Fixed single border, no minimise or maximise button: without
    // CustomizeWindowHint Qt asks every window manager for all the buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    client_ = new QWidget(this);
    client_->installEventFilter(this);
    setCentralWidget(client_);
    playfield_ = new PlayfieldView(Ksmap, client_);
    statusBack_ = new QWidget(client_);
    statusBack_->setAutoFillBackground(true);
    statusBack_->hide();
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
    menuBar()->installEventFilter(this);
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
    // A menu closed with Esc during a game leaves the bar highlighted, holding
    // the arrows and Esc: once every menu is closed they go back to the game.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (world.GameMode != Title) GiveKeysToGame();
        });
    });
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
    QAction* a = menu->addAction(tr(caption));
    a->setObjectName(name);
    a->setProperty(kSourceCaption, QByteArray(caption));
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
    connect(AddExtra(option, "mnuVolume", QT_TR_NOOP("音量(&V)..."), nullptr), &QAction::triggered, this,
            &MainWindow::OpenVolumeDialog);
    AddItem(option, Mnu::Minus3);
    QMenu* diff = AddMenu(option, Mnu::Difficulty);
    for (Mnu m : {Mnu::Easy, Mnu::Normal, Mnu::Hard}) AddItem(diff, m);
    option->addMenu(diff);
    QMenu* change = AddMenu(option, Mnu::Change);
    for (Mnu m : {Mnu::Auto, Mnu::Manual}) AddItem(change, m);
    option->addMenu(change);
    AddItem(option, Mnu::Program);
    connect(AddExtra(option, "mnuKeys", QT_TR_NOOP("キー設定(&K)..."), nullptr), &QAction::triggered, this,
            &MainWindow::OpenKeysDialog);
    for (Mnu m : {Mnu::Minus, Mnu::Fps, Mnu::Nowait}) AddItem(option, m);
    QAction* inactive = AddExtra(option, "mnuPauseInactive", QT_TR_NOOP("非アクティブ時に一時停止(&I)"), nullptr);
    inactive->setCheckable(true);
    inactive->setChecked(ReadViewValue(platform_.AppPath(), kPauseInactiveKey) != "0");
    connect(inactive, &QAction::toggled, this,
            [this](bool on) { WriteViewValue(platform_.AppPath(), kPauseInactiveKey, on ? "1" : "0"); });
    // Our own View menu: the window zoom.
    QMenu* view = AddMenu(bar, Mnu::View);
    for (Mnu m : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3, Mnu::ZoomFit, Mnu::Minus5, Mnu::FullScreen}) AddItem(view, m);
    view->addSeparator();
    connect(AddExtra(view, "mnuScreenshot", QT_TR_NOOP("スクリーンショット(&S)"), "F9"), &QAction::triggered, this,
            &MainWindow::TakeScreenshot);
    view->addSeparator();
    auto* language = new LanguageMenu(platform_.AppPath(), view);
    connect(language, &QMenu::aboutToShow, this, [this] { platform_.MenuShown(); });
    view->addMenu(language);
    QMenu* help = AddMenu(bar, Mnu::Help);
    for (Mnu m : {Mnu::Context, Mnu::Minus4, Mnu::Version}) AddItem(help, m);
    for (QMenu* m : {game, option, view, help}) bar->addMenu(m);
    // F10 opens the menu bar at its first menu, as on the desktop the game came from.
    QAction* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    addAction(f10);
    connect(f10, &QAction::triggered, this, [bar] { bar->setActiveAction(bar->actions().constFirst()); });
    // The shortcuts live on the window too, so they work with the menu bar
    // hidden in fullscreen: the menu table's and our own (F9).
    for (QAction* a : findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) addAction(a);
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
    for (QAction* a : findChildren<QAction*>())
        if (QVariant source = a->property(kSourceCaption); source.isValid()) a->setText(tr(source.toByteArray().constData()));
    setWindowTitle(TranslatedGameText(caption_));
}

void MainWindow::SyncMenus() {
    // A zoom the screen cannot hold is refused: the largest that fits is checked.
    for (Mnu m : {Mnu::Zoom2, Mnu::Zoom3}) SetEnabled(m, (m == Mnu::Zoom2 ? 2 : 3) <= maxZoom_);
    if (!Checked(Mnu::ZoomFit) && WantedZoom() > maxZoom_)
        MenuCommand(maxZoom_ == 2 ? Mnu::Zoom2 : Mnu::Zoom1);
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        QAction* a = actions_[i];
        if (!a) continue;
        const MenuItem& item = kv::MenuOf(static_cast<Mnu>(i));
        if (a->isEnabled() != item.enabled) a->setEnabled(item.enabled);
        if (a->isCheckable() && a->isChecked() != item.checked) a->setChecked(item.checked);
    }
    if (Checked(Mnu::FullScreen) != fullScreen_) ApplyFullScreen(Checked(Mnu::FullScreen));
    int zoom = std::min(WantedZoom(), maxZoom_);
    if (zoom != zoom_) ApplyZoom(zoom);
    // However a game was started (F2, the menu, the command line, a replay),
    // the keys are the game's from its first frame.
    bool playing = world.GameMode != Title;
    if (playing && !playing_) GiveKeysToGame();
    playing_ = playing;
}

void MainWindow::GiveKeysToGame() {
    // An open menu keeps the keys until it closes (its own aboutToHide comes back here).
    if (QApplication::activePopupWidget()) return;
    // Out of the menu bar's keyboard mode (a lone Alt, a menu closed with Esc):
    // the bar loses the focus, which ends that mode and its highlight.
    QMenuBar* bar = menuBar();
    if (QApplication::focusWidget() == bar || bar->activeAction() || !focusWidget()) setFocus(Qt::OtherFocusReason);
}

int MainWindow::WantedZoom() const {
    if (Checked(Mnu::ZoomFit)) return maxZoom_;
    return Checked(Mnu::Zoom3) ? 3 : Checked(Mnu::Zoom2) ? 2 : 1;
}

void MainWindow::ApplyZoom(int zoom) {
    zoom_ = zoom;
    if (fullScreen_) return;   // taken up again when the window leaves fullscreen
    client_->setFixedSize(kClient1x * zoom);
    playfield_->setGeometry(0, 0, kClient1x.width() * zoom, kPlayfieldH * zoom);
    LayOutStatusRow(QPoint(0, kPlayfieldH * zoom), zoom);
    adjustSize();
    KeepOnScreen();
}

void MainWindow::LayOutStatusRow(QPoint origin, int t) {
    statusBack_->setGeometry(QRect(origin, QSize(kClient1x.width(), kClient1x.height() - kPlayfieldH) * t));
    meterFrame_->setLineWidth(t);
    meterFrame_->setMidLineWidth(0);
    meterFrame_->setGeometry(QRect(origin + QPoint(208, 464 - kPlayfieldH) * t, QSize(124, 16) * t));
    meter_->setGeometry(2 * t, 2 * t, 120 * t, 12 * t);
    for (int i = 0; i < 4; ++i) {
        const LabelPlace& p = kLabels[i];
        QLabel* l = labels_[i];
        l->setGeometry(QRect(origin + QPoint(p.x, p.y - kPlayfieldH) * t, QSize(p.w, p.h) * t));
        l->setLineWidth(t);
        l->setIndent(t);
        l->setFont(ScoreFont(p.proportional, t, p.w * t - 2 * t - t));
    }
    flash_->setGeometry(QRect(origin + QPoint(0, 463 - kPlayfieldH) * t, QSize(206, 19) * t));
}

void MainWindow::ApplyFullScreen(bool on) {
    fullScreen_ = on;
    if (on) {
        if (isVisible()) windowedPos_ = pos();
        // Free to take the whole screen.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        menuBar()->hide();
        statusBack_->show();
        if (isVisible()) showFullScreen();
        pointer_.Start(this);
        LayOutFullScreen();
    } else {
        pointer_.Stop();
        statusBack_->hide();
        menuBar()->show();
        if (isVisible()) showNormal();
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        ApplyZoom(zoom_);
    }
}

void MainWindow::LayOutFullScreen() {
    if (!fullScreen_) return;
    playfield_->setGeometry(client_->rect());
    // The score line under the playfield at its scale (whole logical pixels),
    // in the black margin when there is room, else over the playfield's foot.
    QRectF pic = playfield_->PictureRect();
    int t = std::max(1, static_cast<int>(std::floor(playfield_->Scale() / devicePixelRatioF() + 0.01)));
    int rowH = (kClient1x.height() - kPlayfieldH) * t;
    int x = static_cast<int>(std::lround(pic.left()));
    int y = std::min(static_cast<int>(std::lround(pic.bottom())), client_->height() - rowH);
    LayOutStatusRow(QPoint(x, y), t);
    statusBack_->raise();
    meterFrame_->raise();
    for (QLabel* l : labels_) l->raise();
}

bool MainWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == client_ && e->type() == QEvent::Resize) LayOutFullScreen();
    // The menu bar can keep the focus after its keyboard mode has ended,
    // nothing highlighted: it would eat Esc for good. Such a key is the game's.
    if (o == menuBar() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        !menuBar()->activeAction() && !QApplication::activePopupWidget()) {
        setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(this, e);
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (QWindow* w = windowHandle()) {
        // Fit to the screen is chosen again on another screen, once the
        // window system has finished moving the window there.
        connect(w, &QWindow::screenChanged, this, &MainWindow::UpdateZoomLimit,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    UpdateZoomLimit();
}

QRect MainWindow::AvailableArea() const {
    QScreen* s = nullptr;
    if (windowHandle() && isVisible()) s = windowHandle()->screen();
    if (!s) s = QGuiApplication::screenAt(pos() + QPoint(width() / 2, 10));
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
}

QMargins MainWindow::FrameMargins() const {
    QRect f = frameGeometry(), g = geometry();
    if (f != g) return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    // Not yet framed (the window manager tells only once the window shows):
    // a usual title bar and border.
    return kGuessedFrame;
}

int MainWindow::BarsHeight() const {
    return FrameMargins().top() + (menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height());
}

void MainWindow::UpdateZoomLimit() {
    const QMargins m = FrameMargins();
    QSize deco = size() - client_->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
    if (fullScreen_) deco = QSize(m.left() + m.right(), BarsHeight() + m.bottom());
    int limit = LargestZoomThatFits(kClient1x, deco, AvailableArea().size(), 3);
    if (limit == maxZoom_) return;
    maxZoom_ = limit;
    SyncMenus();
}

void MainWindow::KeepOnScreen() {
    if (!isVisible() || fullScreen_) return;
    QRect frame = frameGeometry();
    QPoint inside = MovedInside(frame, AvailableArea());
    if (inside != frame.topLeft()) MoveFrameTo(inside);
}

void MainWindow::MoveFrameTo(QPoint p) {
    // The frame's corner, whatever the frame. A native window not yet shown
    // is told so outright: a widget move would put the client's corner there
    // (its frame still unknown) and the frame would creep up and left at
    // every start. A shown window knows its frame.
    QWindow* w = windowHandle();
    if (w && !isVisible()) w->setFramePosition(p);
    else move(p);
}

void MainWindow::ShowAt(QPoint p) {
    // Every size the window will have is set before it is first shown: no
    // frame of the wrong size (white), no move after a resize.
    SyncMenus();
    Present();
    if (!fullScreen_) {
        // The whole frame on the screen's free area.
        const QMargins m = FrameMargins();
        p = MovedInside(QRect(p, size().grownBy(m)), AvailableArea());
    }
    MoveFrameTo(p);
    windowedPos_ = p;
    if (fullScreen_) showFullScreen();
    else show();
}

QPoint MainWindow::FramePosition() const { return fullScreen_ ? windowedPos_ : pos(); }

void MainWindow::Present() {
    playfield_->Capture();
    meter_->Capture();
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
    const QString folder = ScreenshotFolder();
    QString path = SaveScreenshot(playfield_->grab().toImage(), folder, QDateTime::currentDateTime());
    // The score line holds the time the name carries; the whole path goes to the terminal.
    if (path.isEmpty()) {
        std::fprintf(stderr, "korvane: the screenshot could not be saved in %s\n", qPrintable(folder));
        ShowFlash(tr("保存できませんでした"));
    } else {
        std::fprintf(stderr, "korvane: screenshot saved: %s\n", qPrintable(path));
        ShowFlash(tr("保存: %1").arg(ScreenshotShortName(path)));
    }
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
    // departs: pause-when-away
    QWidget* now = QApplication::activeWindow();
    bool ours = QApplication::activeModalWidget() || QApplication::activePopupWidget() || qobject_cast<QDialog*>(now);
    bool away = (e->type() == QEvent::ActivationChange && !isActiveWindow() && !ours) ||
                (e->type() == QEvent::WindowStateChange && isMinimized());
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) platform_.ReleaseAllKeys();
    if (e->type() == QEvent::LanguageChange) Retranslate();
    if (away && PausesWhenInactive()) PauseForAbsence();
    // A fixed-size window is never maximised, whatever button a title bar
    // drawn by the toolkit itself (Wayland) still shows.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QMainWindow::changeEvent(e);
}

} // namespace kv
