// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/replay_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "base/menu.h"
#include "platform/qt/main_window.h"
#include "platform/qt/practice_desktop.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_desktop.h"
#include "shell/shell.h"

namespace kv {

// Steers the playback of a replay from a small tool window, keeping no playback state of its own.
// Clicks go out to the menu command, DesktopPractice or DesktopReplays, and slider moves go
// through JumpTo. Follow then reads the frame, pause state and pace back into the widgets, as it
// also does after a frame is presented. The signals playbackStarted and playbackEnded show and
// hide the window.
ReplayControls::ReplayControls(QtPlatform& platform, DesktopReplays& replays, DesktopPractice& practice)
    : QDialog(&platform.Window(), Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      platform_(platform), window_(platform.Window()), replays_(replays), practice_(practice) {
    setObjectName("ReplayControls");
    setAttribute(Qt::WA_ShowWithoutActivating);
    pause = new QToolButton;
    pause->setObjectName("replayPause");
    pause->setCheckable(true);
    step = new QToolButton;
    step->setObjectName("replayStep");
    faster = new QToolButton;
    faster->setObjectName("replayFaster");
    slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("replaySlider");
    slider->setMinimumWidth(180);
    frame = new QLabel;
    frame->setObjectName("replayFrame");
    frame->setMinimumWidth(frame->fontMetrics().horizontalAdvance("000000 / 000000"));
    takeOver = new QPushButton;
    takeOver->setObjectName("replayTakeOver");
    // A click or Tab must not give a control the keyboard focus.
    for (QWidget* w : std::initializer_list<QWidget*>{pause, step, faster, slider, takeOver}) w->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{pause, step, faster, slider, frame, takeOver}) row->addWidget(w);

    // The click has already flipped the checkable button; Follow sets it to what the menu says, so
    // it shows the real state even if the command changed nothing.
    connect(pause, &QToolButton::clicked, this, [this] {
        MenuCommand(Mnu::Pause);
        window_.SyncMenus();
        Follow();
    });
    connect(step, &QToolButton::clicked, this, [this] { practice_.FrameStep(); });
    connect(faster, &QToolButton::clicked, this, [this] {
        practice_.Faster();
        Follow();
    });
    // A jump once the slider is let go, or at each step of the keyboard or a click on its groove.
    connect(slider, &QSlider::sliderReleased, this, [this] { JumpTo(slider->value()); });
    // Qt emits this before value() takes the new position, so the jump is queued to read it
    // afterwards. Drags are left to sliderReleased, or a single drag would start many seeks.
    connect(slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) QMetaObject::invokeMethod(this, [this] { JumpTo(slider->value()); }, Qt::QueuedConnection);
    });
    connect(takeOver, &QPushButton::clicked, this, [this] { replays_.TakeOver(); });
    connect(&replays_, &DesktopReplays::playbackStarted, this, &ReplayControls::Started);
    connect(&replays_, &DesktopReplays::playbackEnded, this, &ReplayControls::Ended);
    connect(&window_, &MainWindow::presented, this, &ReplayControls::Follow);
    Retranslate();
}

void ReplayControls::Retranslate() {
    setWindowTitle(tr("リプレイ"));
    pause->setText(tr("一時停止"));
    step->setText(tr("コマ送り"));
    takeOver->setText(tr("ここから操作する"));
    takeOver->setToolTip(tr("このフレームから練習として続けて遊びます"));
    Follow();
}

void ReplayControls::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

// The range is set before Follow, as the slider would clamp a frame beyond its old range. The size
// is adjusted once the texts are in.
void ReplayControls::Started() {
    slider->setRange(0, replays_.Length());
    Follow();
    adjustSize();
    // Under the game's window, its left edges in line.
    move(window_.frameGeometry().bottomLeft() + QPoint(0, 4));
    show();
}

void ReplayControls::Ended() { hide(); }

// Paused with f = 100, it seeks to 99 and steps once, to stand at 100. Frame 0 has none before it,
// so it is sought directly, as are jumps while running.
void ReplayControls::JumpTo(int f) {
    if (!replays_.Playing()) return;
    if (Checked(Mnu::Pause) && f > 0) {
        // Paused: the frame before is run once and shown, so the picture is the place.
        if (replays_.SeekTo(f - 1)) practice_.FrameStep();
    } else {
        replays_.SeekTo(f);
    }
    Follow();
}

// Returns early when called from the constructor with no replay playing, so the pace text waits
// for Started.
void ReplayControls::Follow() {
    if (!isVisible() && !replays_.Playing()) return;
    const int now = replays_.Frame();
    // A slider being dragged is left under the hand, or the next frame shown would pull it back.
    if (!slider->isSliderDown() && slider->value() != now) {
        const bool was = slider->blockSignals(true);
        slider->setValue(now);
        slider->blockSignals(was);
    }
    frame->setText(QString("%1 / %2").arg(now).arg(replays_.Length()));
    pause->setChecked(Checked(Mnu::Pause));
    step->setEnabled(Checked(Mnu::Pause));
    faster->setText(tr("速度 %1").arg(PaceName(platform_.FramePace())));
}

} // namespace kv
