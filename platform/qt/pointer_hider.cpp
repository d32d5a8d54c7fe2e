// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/pointer_hider.h"

#include <QCursor>

namespace kv {
namespace {
// A few looks a second: cheap, and the pointer comes back within a glance.
constexpr int kPollMs = 250;
} // namespace

PointerHider::PointerHider(QObject* parent) : QObject(parent) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
}

void PointerHider::Start(QWidget* over) {
    over_ = over;
    last_ = QCursor::pos();
    stillMs_ = 0;
    poll_.start();
}

void PointerHider::Stop() {
    poll_.stop();
    if (over_ && hidden_) over_->unsetCursor();
    hidden_ = false;
}

void PointerHider::Look() {
    if (!over_) return;
    const QPoint now = QCursor::pos();
    if (now != last_) {
        last_ = now;
        stillMs_ = 0;
        if (hidden_) over_->unsetCursor();
        hidden_ = false;
        return;
    }
    stillMs_ += kPollMs;
    if (!hidden_ && stillMs_ >= kIdleMs) {
        over_->setCursor(Qt::BlankCursor);
        hidden_ = true;
    }
}

} // namespace kv
