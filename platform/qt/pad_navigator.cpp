// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/pad_navigator.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>

#include "base/world.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/sdl/game_controller.h"
#include "shell/shell.h"

namespace kv {
namespace {

// The scan code that marks our own key events: no keyboard sends it.
constexpr quint32 kPadScanCode = 0x7061640u;

void PostKey(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, mods, kPadScanCode, 0, 0, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, mods, kPadScanCode, 0, 0, text));
}

int ArrowOf(uint32_t direction) {
    switch (direction) {
    case kPadUp: return Qt::Key_Up;
    case kPadDown: return Qt::Key_Down;
    case kPadLeft: return Qt::Key_Left;
    default: return Qt::Key_Right;
    }
}

// The arrows a control keeps for itself (a slider's value, a list's rows);
// the others move the focus.
Qt::Orientations OwnArrows(QWidget* w) {
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) return slider->orientation();
    if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return Qt::Vertical;
    return {};
}

// What has the focus in window w, or w itself.
QWidget* FocusIn(QWidget* w) { return w->focusWidget() ? w->focusWidget() : w; }

// The box's Yes or OK.
QAbstractButton* AcceptButton(QMessageBox* box) {
    for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(b);
        if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) return b;
    }
    return nullptr;
}

} // namespace

bool FromPad(const QKeyEvent& e) { return e.nativeScanCode() == kPadScanCode; }

PadNavigator::PadNavigator(MainWindow& window, std::function<uint32_t()> held)
    : QObject(&window), window_(window), held_(std::move(held)) {
    clock_.start();
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
}

void PadNavigator::Poll() { PollAt(clock_.elapsed()); }

PadNavigator::Front PadNavigator::InFront(QWidget*& target) const {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        target = FocusIn(popup);
        return Front::Menu;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (qobject_cast<QMessageBox*>(modal)) {
            target = modal;
            return Front::MessageBox;
        }
        target = FocusIn(modal);
        return Front::Dialog;
    }
    // Another window of ours in front: the help.
    if (QWidget* active = QApplication::activeWindow(); active && active != &window_) {
        target = FocusIn(active);
        return Front::Dialog;
    }
    if (QMenuBar* bar = window_.menuBar(); bar->activeAction()) {
        target = bar;
        return Front::MenuBar;
    }
    target = &window_;
    return Front::Game;
}

void PadNavigator::PollAt(int64_t nowMs) {
    uint32_t held = held_ ? held_() : 0;
    // One direction at a time, up and down before left and right (a stick
    // between two directions moves a menu's highlight, not both ways).
    const uint32_t vertical = held & (kPadUp | kPadDown), horizontal = held & (kPadLeft | kPadRight);
    held = (held & ~kPadDirections) | (vertical ? vertical : horizontal);
    QWidget* target = nullptr;
    const Front front = InFront(target);
    QWidget* top = target ? target->window() : nullptr;
    // A direction still held from before a menu or box came repeats nothing there.
    if (front != front_ || top != frontWidget_.data()) {
        front_ = front;
        frontWidget_ = top;
        spent_ = held & kPadDirections;
    }
    spent_ &= held;
    uint32_t pressed = held & ~last_;
    last_ = held;
    const uint32_t repeating = held & kPadDirections & ~spent_;
    if (pressed & kPadDirections) nextRepeat_ = nowMs + kRepeatDelayMs;
    else if (repeating && nowMs >= nextRepeat_) {
        pressed |= repeating;
        nextRepeat_ = nowMs + kRepeatMs;
    }
    // Practice's rewind runs while LB is held with the game in front.
    const bool rewind = front == Front::Game && (held & kPadLB) != 0;
    if (rewind != rewinding_) {
        rewinding_ = rewind;
        emit window_.commandKey(KeyAction::Rewind, rewind);
    }
    if (pressed && target) Act(front, target, pressed);
}

void PadNavigator::Act(Front front, QWidget* target, uint32_t pressed) {
    const uint32_t direction = pressed & kPadDirections;
    const bool closes = pressed & (kPadB | kPadBack);
    switch (front) {
    case Front::Game:
        if (pressed & (kPadA | kPadStart | kPadBack | kPadRB | kPadLeftStick))
            QMetaObject::invokeMethod(this, [this, pressed] { ActOnGame(pressed); }, Qt::QueuedConnection);
        break;
    case Front::MenuBar:
    case Front::Menu:
        if (direction) PostKey(target, ArrowOf(direction));
        if (pressed & kPadA) PostKey(target, Qt::Key_Return);
        if (closes) {
            if (front == Front::Menu) PostKey(target, Qt::Key_Escape);
            // The last menu closed leaves the bar highlighted, holding the
            // keys: it lets them go too, so one press closes a menu.
            QMetaObject::invokeMethod(this, [this] {
                if (!QApplication::activePopupWidget()) window_.Menus().GiveKeysToGame();
            }, Qt::QueuedConnection);
        }
        break;
    case Front::MessageBox:
        if (pressed & kPadA) {
            if (QAbstractButton* yes = AcceptButton(static_cast<QMessageBox*>(target)))
                QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
        } else if (closes) {
            PostKey(target, Qt::Key_Escape);
        }
        break;
    case Front::Dialog:
        if (direction) Direction(target, direction);
        // A list or a page: Enter chooses its line or link; the rest is pressed with the space bar.
        if (pressed & kPadA) PostKey(target, qobject_cast<QAbstractScrollArea*>(target) ? Qt::Key_Return : Qt::Key_Space);
        if (closes) PostKey(target, Qt::Key_Escape);
        break;
    }
}

void PadNavigator::Direction(QWidget* target, uint32_t direction) {
    const bool vertical = direction & (kPadUp | kPadDown);
    const bool forward = direction & (kPadDown | kPadRight);
    if (OwnArrows(target) & (vertical ? Qt::Vertical : Qt::Horizontal)) PostKey(target, ArrowOf(direction));
    else if (forward) PostKey(target, Qt::Key_Tab);
    else PostKey(target, Qt::Key_Backtab, Qt::ShiftModifier);
}

void PadNavigator::ActOnGame(uint32_t pressed) {
    if (ShuttingDown()) return;
    // Practice's states (each says itself when it does not apply).
    if (pressed & kPadRB) window_.Command(KeyAction::SaveState);
    if (pressed & kPadLeftStick) window_.Command(KeyAction::LoadState);
    if (!(pressed & (kPadA | kPadStart | kPadBack))) return;
    if (world.GameMode == Title) {
        // As F2 does: the Start item, which is greyed out while it cannot start.
        if (pressed & (kPadStart | kPadA)) window_.Menus().Action(Mnu::Start)->trigger();
        else if (pressed & kPadBack) window_.Menus().OpenMenuBar();
    } else if (Checked(Mnu::Pause)) {
        if (pressed & kPadStart) window_.Command(KeyAction::Pause);
        else if (pressed & kPadBack) window_.Menus().OpenMenuBar();
    } else {
        if (pressed & kPadStart) window_.Command(KeyAction::Pause);
        else if (pressed & kPadBack) window_.Command(KeyAction::ShotMode);
    }
}

} // namespace kv
