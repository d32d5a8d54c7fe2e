// SPDX-License-Identifier: GPL-3.0-or-later
// The game pad on the desktop beyond steering the ship: its presses turned
// into the keys of whatever is in front, so that the menus and dialogs need
// nothing of their own for it.
//   the game's window: Start or A on the title starts a game (as F2 does);
//     Start pauses and goes on; Back switches the shot mode in play and opens
//     the menu bar on the title or in a pause;
//   a menu (or the menu bar): the D-pad or left stick are the arrow keys, A is
//     Enter, B and Back are Esc;
//   a message box: A answers Yes or OK, B and Back No or Cancel;
//   a dialog, the help window: the D-pad or left stick move the focus (the
//     arrows along a slider or a list change it), A presses or ticks what has
//     the focus, B and Back close it as Esc does.
// A direction held on repeats as a key held does. What a press does runs from
// the event loop, never inside Poll, so a box it opens is driven too.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kv {

class MainWindow;

// True for a key event made from a game pad's press.
bool FromPad(const QKeyEvent& e);

class PadNavigator : public QObject {
    Q_OBJECT
public:
    // held: the PadButton bits the pad holds now (platform/sdl/game_controller.h),
    // 0 without a pad. Looks at the pad every few milliseconds from now on.
    PadNavigator(MainWindow& window, std::function<uint32_t()> held);

    // Looks at the pad now; nowMs on a steady millisecond clock of the
    // caller's (tests), else the navigator's own. Never blocks.
    void Poll();
    void PollAt(int64_t nowMs);

    // A held direction repeats after kRepeatDelayMs, then every kRepeatMs.
    static constexpr int kPollMs = 20;
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatMs = 100;

private:
    enum class Front { Game, MenuBar, Menu, MessageBox, Dialog };
    Front InFront(QWidget*& target) const;
    // The presses (and repeats) of directions and buttons in front.
    void Act(Front front, QWidget* target, uint32_t pressed);
    void ActOnGame(uint32_t pressed);
    // A direction in a dialog: the focus moves, or the control takes the arrow.
    void Direction(QWidget* target, uint32_t direction);

    MainWindow& window_;
    std::function<uint32_t()> held_;
    QTimer timer_;
    QElapsedTimer clock_;
    uint32_t last_ = 0;        // held at the last look
    bool rewinding_ = false;   // LB held with the game in front, at the last look
    uint32_t spent_ = 0;       // directions held since before what is in front came: no repeat
    int64_t nextRepeat_ = 0;   // when the direction held repeats
    Front front_ = Front::Game;
    QPointer<QWidget> frontWidget_;
};

} // namespace kv
