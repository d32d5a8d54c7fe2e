// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window_layout.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "base/menu.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/score_row.h"
#include "platform/qt/sharp_scaler.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/work_area.h"

namespace kv {
namespace {

// The client area at 1x: the playfield above, the score line below it.
constexpr QSize kPlayfield1x(333, 461);
// A window manager's frame before it has told its own: title bar and borders.
constexpr QMargins kGuessedFrame(2, 28, 2, 2);
// How often and how long a new window waits for its frame before it settles.
constexpr int kSettleTickMs = 50;
constexpr int kSettleTicks = 40;

// A length at 1x in whole logical pixels at scale s.
int Scaled(int length, qreal s) { return static_cast<int>(std::ceil(length * s - 0.01)); }

} // namespace

WindowLayout::WindowLayout(QMainWindow& window, QWidget& client, PlayfieldView& playfield, ScoreRow& row)
    : QObject(&window), window_(window), client_(client), playfield_(playfield), row_(row) {
    client_.installEventFilter(this);
    settleTimer_ = new QTimer(this);
    connect(settleTimer_, &QTimer::timeout, this, &WindowLayout::SettleTick);
    ApplyZoom(1);
}

void WindowLayout::MarkZoomsThatFit() const {
    for (Mnu m : {Mnu::Zoom2, Mnu::Zoom3}) SetEnabled(m, (m == Mnu::Zoom2 ? 2 : 3) <= maxZoom_);
}

void WindowLayout::FollowMenus() {
    if (Checked(Mnu::FullScreen) != fullScreen_) ApplyFullScreen(Checked(Mnu::FullScreen));
    int zoom = std::min(WantedZoom(), maxZoom_);
    if (zoom != zoom_) ApplyZoom(zoom);
}

int WindowLayout::WantedZoom() const {
    if (Checked(Mnu::ZoomFit)) return maxZoom_;
    return Checked(Mnu::Zoom3) ? 3 : Checked(Mnu::Zoom2) ? 2 : 1;
}

void WindowLayout::SetView(const ViewChoice& v) {
    if (v == view_) return;
    view_ = v;
    // Filling, the picture keeps the score row's room under it.
    playfield_.SetView(v, v.scale == ScaleMode::Fill ? ScoreRow::kHeight1x : 0);
    // Turned, other zooms fit the screen.
    UpdateZoomLimit();
    const int zoom = std::min(WantedZoom(), maxZoom_);
    if (!fullScreen_) {
        ApplyZoom(zoom);
        return;
    }
    zoom_ = zoom;
    LayOutCovered();
}

void WindowLayout::ApplyZoom(int zoom) {
    zoom_ = zoom;
    if (fullScreen_) return;   // taken up again when the window leaves fullscreen
    const QPoint before = window_.frameGeometry().topLeft();
    const QSize sizeBefore = window_.size();
    layoutDpr_ = window_.devicePixelRatioF();
    LayOutFixed(zoom);
    window_.adjustSize();
    if (Resizable()) {
        // The zoom's size to start from; from 1x up the player's to choose.
        window_.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_.setMinimumSize(ClientSize(1));
        client_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        LayOutCovered();
    }
    // A window still waiting for its frame is settled when it has one.
    if (!window_.isVisible() || settleTimer_->isActive()) return;
    TakeUpPlayersPlace(before, sizeBefore);
    Settle();
}

void WindowLayout::LayOutFixed(int zoom) {
    window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
    row_.SetOwnGround(false);
    const QSize field = PlayfieldSize(zoom);
    const QSize upright = UprightClientSize(zoom);
    client_.setFixedSize(ClientSize(zoom));
    playfield_.setGeometry(TurnedRect(QRect(QPoint(0, 0), field), upright, view_.turn));
    const QRect row(0, field.height(), field.width(), upright.height() - field.height());
    row_.LayOut(TurnedRect(row, upright, view_.turn).topLeft(), DeviceScaleFor(zoom, layoutDpr_) / layoutDpr_,
                view_.turn);
}

QSize WindowLayout::PlayfieldSize(int zoom) const {
    // The picture at its whole device scale, in whole logical pixels.
    const qreal dpr = window_.devicePixelRatioF();
    const qreal s = DeviceScaleFor(zoom, dpr) / dpr;
    return {Scaled(kPlayfield1x.width(), s), Scaled(kPlayfield1x.height(), s)};
}

QSize WindowLayout::UprightClientSize(int zoom) const {
    const qreal s = DeviceScaleFor(zoom, window_.devicePixelRatioF()) / window_.devicePixelRatioF();
    return PlayfieldSize(zoom) + QSize(0, Scaled(ScoreRow::kHeight1x, s));
}

QSize WindowLayout::ClientSize(int zoom) const { return TurnedSize(UprightClientSize(zoom), view_.turn); }

void WindowLayout::ApplyFullScreen(bool on) {
    fullScreen_ = on;
    if (on) {
        if (window_.isVisible() && !settleTimer_->isActive()) {
            TakeUpPlayersPlace(window_.frameGeometry().topLeft(), window_.size());
            windowedPos_ = window_.pos();
        }
        settleTimer_->stop();
        // Free to take the whole screen.
        window_.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_.setMinimumSize(0, 0);
        client_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.menuBar()->hide();
        if (window_.isVisible()) window_.showFullScreen();
        pointer_.Start(&window_);
        emit fullScreenChanged(true);
        LayOutCovered();
    } else {
        pointer_.Stop();
        emit fullScreenChanged(false);
        window_.menuBar()->show();
        // The frame goes back where it was once the window manager has
        // framed the window again (until then its margins read 0).
        placed_ = windowedPos_;
        if (window_.isVisible()) {
            window_.showNormal();
            SettleWhenFramed();
        }
        ApplyZoom(zoom_);
    }
}

void WindowLayout::LayOutCovered() {
    if (!fullScreen_ && !Resizable()) return;
    playfield_.setGeometry(client_.rect());
    // The score line beside the picture as upright it is under it, at the
    // picture's scale (whole logical pixels): in the black margin when there
    // is room, else over the picture's foot.
    const QRectF pic = playfield_.PictureRect();
    const qreal t = playfield_.DeviceScale() / window_.devicePixelRatioF();
    // (As thick as the row lays itself out at t.)
    const int rowH = static_cast<int>(std::lround(ScoreRow::kHeight1x * t));
    const int left = static_cast<int>(std::lround(pic.left())), top = static_cast<int>(std::lround(pic.top()));
    const int right = static_cast<int>(std::lround(pic.right())), bottom = static_cast<int>(std::lround(pic.bottom()));
    QPoint at(left, std::min(bottom, client_.height() - rowH));
    if (view_.turn == Turn::Right) at = QPoint(std::max(0, left - rowH), top);
    if (view_.turn == Turn::Left) at = QPoint(std::min(right, client_.width() - rowH), top);
    // On the black around the picture the row needs a ground of its own.
    row_.SetOwnGround(true);
    row_.LayOut(at, t, view_.turn);
    row_.Raise();
}

bool WindowLayout::eventFilter(QObject* o, QEvent* e) {
    if (o == &client_ && e->type() == QEvent::Resize) LayOutCovered();
    return QObject::eventFilter(o, e);
}

void WindowLayout::Shown() {
    if (QWindow* w = window_.windowHandle()) {
        // Fit to the screen is chosen again on another screen, once the
        // window system has finished moving the window there.
        connect(w, &QWindow::screenChanged, this, &WindowLayout::ScreenChanged,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    UpdateZoomLimit();
}

QRect WindowLayout::AvailableArea() const {
    if (window_.windowHandle() && window_.isVisible())
        if (QScreen* s = window_.windowHandle()->screen()) return WorkAreaOf(s);
    return AvailableAreaAt(window_.pos());
}

QRect WindowLayout::AvailableAreaAt(QPoint corner) const {
    QScreen* s = QGuiApplication::screenAt(corner + QPoint(FrameSize().width() / 2, 10));
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? WorkAreaOf(s) : QRect(0, 0, 1 << 20, 1 << 20);
}

QMargins WindowLayout::FrameMargins() const {
    QRect f = window_.frameGeometry(), g = window_.geometry();
    if (f != g) return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    // Not yet framed (the window manager tells only once the window shows):
    // a usual title bar and border.
    return kGuessedFrame;
}

int WindowLayout::BarsHeight() const {
    const QMenuBar* bar = window_.menuBar();
    return FrameMargins().top() + (bar->isHidden() ? 0 : bar->sizeHint().height());
}

QSize WindowLayout::FrameSize() const { return window_.size().grownBy(FrameMargins()); }

void WindowLayout::UpdateZoomLimit() { UpdateZoomLimitFor(AvailableArea()); }

void WindowLayout::ScreenChanged() {
    UpdateZoomLimit();
    // Another desktop scale: the whole device scale is chosen again.
    if (!fullScreen_ && window_.devicePixelRatioF() != layoutDpr_) ApplyZoom(zoom_);
}

void WindowLayout::UpdateZoomLimitFor(const QRect& area) {
    const QMargins m = FrameMargins();
    QSize deco = window_.size() - client_.size() + QSize(m.left() + m.right(), m.top() + m.bottom());
    if (fullScreen_) deco = QSize(m.left() + m.right(), BarsHeight() + m.bottom());
    int limit = LargestZoomThatFits({ClientSize(1), ClientSize(2), ClientSize(3)}, deco, area.size());
    if (limit == maxZoom_) return;
    maxZoom_ = limit;
    emit zoomLimitChanged();
}

void WindowLayout::LimitZoomAt(QPoint p) { UpdateZoomLimitFor(AvailableAreaAt(p)); }

void WindowLayout::TakeUpPlayersPlace(QPoint frameBefore, QSize sizeBefore) {
    if (frameBefore == placed_) return;
    playersPlace_ = frameBefore;
    playersSize_ = sizeBefore;
}

void WindowLayout::Settle() {
    if (!window_.isVisible() || fullScreen_) return;
    // A window that started fullscreen takes its first windowed size as the place's own.
    if (!playersSize_.isValid()) playersSize_ = window_.size();
    placed_ = SettledPlace(playersPlace_, window_.size() != playersSize_, FrameSize(), AvailableArea(), BarsHeight(),
                           WorkAreas());
    if (placed_ != window_.frameGeometry().topLeft()) MoveFrameTo(placed_);
}

void WindowLayout::SettleWhenFramed() {
    settleTicks_ = 0;
    settleTimer_->start(kSettleTickMs);
}

void WindowLayout::SettleTick() {
    // Framed: the window manager has told its frame (none under a bare X
    // server, hence the time limit).
    const bool framed = window_.frameGeometry() != window_.geometry();
    if (!framed && ++settleTicks_ < kSettleTicks) return;
    settleTimer_->stop();
    Settle();
}

void WindowLayout::MoveFrameTo(QPoint p) {
    // The frame's corner, whatever the frame. A native window not yet shown
    // is told so outright: a widget move would put the client's corner there
    // (its frame still unknown) and the frame would creep up and left at
    // every start. A shown window knows its frame.
    QWindow* w = window_.windowHandle();
    if (w && !window_.isVisible()) w->setFramePosition(p);
    else window_.move(p);
}

void WindowLayout::ShowAt(QPoint p) {
    // The player's place, kept side to side; the frame comes up only as far
    // as its foot must (by its estimated decorations until it is framed,
    // then settled again).
    playersPlace_ = p;
    playersSize_ = fullScreen_ ? QSize() : window_.size();
    if (!fullScreen_) p = SettledPlace(p, false, FrameSize(), AvailableAreaAt(p), BarsHeight(), WorkAreas());
    MoveFrameTo(p);
    placed_ = windowedPos_ = p;
    if (fullScreen_) {
        window_.showFullScreen();
        return;
    }
    window_.show();
    SettleWhenFramed();
}

QPoint WindowLayout::FramePosition() const {
    if (fullScreen_) return windowedPos_;
    return settleTimer_->isActive() ? placed_ : window_.pos();
}

} // namespace kv
