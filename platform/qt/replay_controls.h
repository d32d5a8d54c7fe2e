// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a replay being played, in a small window under the game's:
// pause, frame step, fast forward, a slider to jump to any frame, and "take
// over" (play on from this frame as a practice game). Shown while a replay
// plays, not modal (a dialog of the game's own: the game does not pause for
// it as for another window); the game's window keeps the keyboard.
#pragma once
#include <QDialog>

class QLabel;
class QSlider;
class QToolButton;
class QPushButton;

namespace kv {

class DesktopPractice;
class DesktopReplays;
class MainWindow;
class QtPlatform;

class ReplayControls : public QDialog {
    Q_OBJECT
public:
    ReplayControls(QtPlatform& platform, DesktopReplays& replays, DesktopPractice& practice);

    QToolButton* pause = nullptr;
    QToolButton* step = nullptr;
    QToolButton* faster = nullptr;
    QSlider* slider = nullptr;
    QLabel* frame = nullptr;
    QPushButton* takeOver = nullptr;

    // A jump to frame f, between frames; a paused replay shows the frame
    // before it, run once, and stands at f.
    void JumpTo(int f);

protected:
    void changeEvent(QEvent* e) override;

private:
    void Started();
    void Ended();
    // After every frame shown: the slider, the label and the buttons follow.
    void Follow();
    void Retranslate();

    QtPlatform& platform_;
    MainWindow& window_;
    DesktopReplays& replays_;
    DesktopPractice& practice_;
};

} // namespace kv
