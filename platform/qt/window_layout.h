// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and place: the zoom (1x to 3x, or the largest the
// screen's free area holds), fullscreen, how the picture is enlarged and
// turned, and where the frame stands on the desktop. The client area is
// 333 x 482 pixels at 1x: the playfield above, the score line below it
// (turned, 482 x 333, the score line beside it). Whole pixels keep a fixed
// window per zoom; filling, the window takes any size from 1x up and the
// picture follows it.
#pragma once
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/qt/pointer_hider.h"
#include "shell/desktop_choices.h"

class QMainWindow;
class QTimer;
class QWidget;

namespace kv {

class PlayfieldView;
class ScoreRow;

class WindowLayout : public QObject {
    Q_OBJECT
public:
    // Lays out client (the window's central widget), the playfield and the
    // score row in it, at 1x until the menus ask otherwise.
    WindowLayout(QMainWindow& window, QWidget& client, PlayfieldView& playfield, ScoreRow& row);

    int Zoom() const { return zoom_; }
    // The largest zoom the window's screen holds (1..3).
    int MaxZoom() const { return maxZoom_; }
    bool FullScreen() const { return fullScreen_; }
    const ViewChoice& View() const { return view_; }
    // Takes up another way of enlarging or turning the picture.
    void SetView(const ViewChoice& v);
    // The player may resize the window (filling, not fullscreen).
    bool Resizable() const { return !fullScreen_ && view_.scale == ScaleMode::Fill; }

    // Greys out in the menu model the zooms the screen cannot hold; the
    // player's choice stays checked (and saved) for a larger screen.
    void MarkZoomsThatFit() const;
    // Takes up the fullscreen and the zoom the menu model holds (the largest
    // that fits when the wanted one does not).
    void FollowMenus();

    // The zooms the screen at p (a frame's corner) holds, before the window
    // first shows there: the window takes its final size. Under Wayland the
    // first call for a screen waits for the compositor's answer (WorkAreaOf).
    void LimitZoomAt(QPoint p);
    // Puts the window's frame at p (screen pixels), its size final (the zoom
    // limited at p first), and shows it; once the window manager has framed it, it is settled there again.
    void ShowAt(QPoint p);
    // Moves the frame to p: the corner of the frame, under any window manager.
    void MoveFrameTo(QPoint p);
    // The title and menu bars' height (estimated until the frame is known).
    int BarsHeight() const;
    // The frame's size, its decorations estimated until the frame is known.
    QSize FrameSize() const;
    // The frame's place as the player left it; the windowed place while fullscreen.
    QPoint FramePosition() const;
    // The window has just shown: it follows its screen from now on.
    void Shown();

signals:
    // Another largest zoom: the menus' greying is out of date.
    void zoomLimitChanged();
    // The window went fullscreen (on) or back to its frame.
    void fullScreenChanged(bool on);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ApplyZoom(int zoom);
    void ApplyFullScreen(bool on);
    // The playfield's (upright) and the client area's (turned) logical sizes
    // at a zoom: the picture at its whole device scale (DeviceScaleFor).
    QSize PlayfieldSize(int zoom) const;
    QSize UprightClientSize(int zoom) const;
    QSize ClientSize(int zoom) const;
    // The window at a zoom's fixed size, the playfield and the score row in it.
    void LayOutFixed(int zoom);
    // Fullscreen, or filling a window: the playfield over the whole client
    // area, the score row beside the picture.
    void LayOutCovered();
    // On another screen: fit and the device scale chosen again.
    void ScreenChanged();
    // Finds the largest zoom the screen's free area holds.
    void UpdateZoomLimit();
    void UpdateZoomLimitFor(const QRect& area);
    // The zoom the menu asks for, within the screen's limit.
    int WantedZoom() const;
    // A frame found elsewhere than where it was last put was moved there by
    // the player: that place, at the size it had, is theirs from now on.
    void TakeUpPlayersPlace(QPoint frameBefore, QSize sizeBefore);
    // The frame where the player left it, at its current size (SettledPlace).
    void Settle();
    // Settles once the window manager has framed the window (its frame
    // margins known), or after a while when none does.
    void SettleWhenFramed();
    void SettleTick();
    QRect AvailableArea() const;
    // The free area of the screen a frame with its corner at p would be on.
    QRect AvailableAreaAt(QPoint corner) const;
    QMargins FrameMargins() const;

    QMainWindow& window_;
    QWidget& client_;
    PlayfieldView& playfield_;
    ScoreRow& row_;
    int zoom_ = 0;
    int maxZoom_ = 3;
    bool fullScreen_ = false;
    ViewChoice view_;
    QPoint windowedPos_;
    QPoint playersPlace_;       // where the player left the frame's corner,
    QSize playersSize_;         // and the window's size (the frame's inside) then
    QPoint placed_;             // where the frame was last put
    QTimer* settleTimer_ = nullptr;
    int settleTicks_ = 0;
    double layoutDpr_ = 1;      // the desktop scale the window was laid out for
    PointerHider pointer_;
};

} // namespace kv
