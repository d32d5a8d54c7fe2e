#include "platform/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

#include "core/score.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/qt_platform.h"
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

} // namespace

MainWindow::MainWindow(QtPlatform& platform) : QMainWindow(nullptr), platform_(platform) {
    setWindowTitle(Q("Korvane(仮)"));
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
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplyZoom(1);
    SyncMenus();
    Present();
}

QMenu* MainWindow::AddMenu(QWidget* parent, Mnu m) {
    QMenu* menu = new QMenu(Q(kv::MenuOf(m).caption), parent);
    menus_[static_cast<int>(m)] = menu;
    actions_[static_cast<int>(m)] = menu->menuAction();
    connect(menu, &QMenu::aboutToShow, this, [this] { platform_.MenuShown(); });
    return menu;
}

void MainWindow::AddItem(QMenu* menu, Mnu m) {
    const MenuItem& item = kv::MenuOf(m);
    if (std::string_view(item.caption) == "-") {
        QAction* sep = menu->addSeparator();
        actions_[static_cast<int>(m)] = sep;
        return;
    }
    QAction* a = menu->addAction(Q(item.caption));
    a->setObjectName(item.name);
    if (item.shortcut[0]) a->setShortcut(QKeySequence::fromString(Q(item.shortcut)));
    a->setCheckable(Checkable(m));
    actions_[static_cast<int>(m)] = a;
    connect(a, &QAction::triggered, this, [this, m] {
        MenuCommand(m);
        SyncMenus();
    });
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* game = AddMenu(bar, Mnu::Game);
    for (Mnu m : {Mnu::Start, Mnu::Pause, Mnu::Break, Mnu::Minus2, Mnu::End}) AddItem(game, m);
    QMenu* option = AddMenu(bar, Mnu::Option);
    for (Mnu m : {Mnu::Music, Mnu::Sound, Mnu::Minus3}) AddItem(option, m);
    QMenu* diff = AddMenu(option, Mnu::Difficulty);
    for (Mnu m : {Mnu::Easy, Mnu::Normal, Mnu::Hard}) AddItem(diff, m);
    option->addMenu(diff);
    QMenu* change = AddMenu(option, Mnu::Change);
    for (Mnu m : {Mnu::Auto, Mnu::Manual}) AddItem(change, m);
    option->addMenu(change);
    for (Mnu m : {Mnu::Program, Mnu::Minus, Mnu::Fps, Mnu::Nowait}) AddItem(option, m);
    // Our own View menu: the window zoom.
    QMenu* view = AddMenu(bar, Mnu::View);
    for (Mnu m : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3}) AddItem(view, m);
    QMenu* help = AddMenu(bar, Mnu::Help);
    for (Mnu m : {Mnu::Context, Mnu::Minus4, Mnu::Version}) AddItem(help, m);
    for (QMenu* m : {game, option, view, help}) bar->addMenu(m);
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
    bool pad = (e->modifiers() & Qt::KeypadModifier) != 0;
    Key k;
    switch (e->key()) {
    case Qt::Key_Left: k = pad ? Key::Pad4 : Key::Left; break;
    case Qt::Key_Right: k = pad ? Key::Pad6 : Key::Right; break;
    case Qt::Key_Up: k = pad ? Key::Pad8 : Key::Up; break;
    case Qt::Key_Down: k = pad ? Key::Pad2 : Key::Down; break;
    case Qt::Key_4: if (!pad) return false; k = Key::Pad4; break;
    case Qt::Key_6: if (!pad) return false; k = Key::Pad6; break;
    case Qt::Key_8: if (!pad) return false; k = Key::Pad8; break;
    case Qt::Key_2: if (!pad) return false; k = Key::Pad2; break;
    case Qt::Key_Control: k = Key::Ctrl; break;
    case Qt::Key_Shift: k = Key::Shift; break;
    case Qt::Key_Z: k = Key::Z; break;
    case Qt::Key_X: k = Key::X; break;
    default: return false;
    }
    // The key state counts, not the repeat.
    if (!e->isAutoRepeat()) platform_.SetKey(k, down);
    return true;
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
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) platform_.ReleaseAllKeys();
    QMainWindow::changeEvent(e);
}

} // namespace kv
