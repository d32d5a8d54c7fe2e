// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/fullscreen_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>

namespace kv {
namespace {
// The pointer is looked at a few times a second (no mouse tracking needed
// over the playfield): quick enough for a hand pushed against the edge.
constexpr int kPollMs = 100;
} // namespace

FullScreenMenu::FullScreenMenu(QWidget* window, const QList<QMenu*>& menus)
    : QObject(window), window_(window), menu_(new QMenu(window)) {
    menu_->setObjectName("fullScreenMenu");
    for (QMenu* m : menus) menu_->addMenu(m);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
    window_->installEventFilter(this);
}

void FullScreenMenu::Start() {
    on_ = true;
    // A pointer already at the edge opens nothing until it has left it.
    atEdge_ = true;
    poll_.start();
}

void FullScreenMenu::Stop() {
    on_ = false;
    poll_.stop();
    if (menu_) menu_->hide();
}

bool FullScreenMenu::Free() const {
    return window_->isActiveWindow() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
}

void FullScreenMenu::Look() {
    const QPoint at = window_->mapFromGlobal(QCursor::pos());
    const bool edge = at.y() <= 0 && at.x() >= 0 && at.x() < window_->width();
    if (edge && !atEdge_ && Free()) menu_->popup(window_->mapToGlobal(QPoint(at.x(), 0)));
    atEdge_ = edge;
}

bool FullScreenMenu::eventFilter(QObject* o, QEvent* e) {
    // The right button anywhere in the window: the menu where it was pressed.
    if (on_ && o == window_ && e->type() == QEvent::ContextMenu && Free()) {
        menu_->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace kv
