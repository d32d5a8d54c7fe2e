// SPDX-License-Identifier: GPL-3.0-or-later
// Fullscreen has no menu bar: the pointer pushed against the screen's top
// edge, or a right click, opens the menu bar's menus in a menu of their own,
// so fullscreen can be left (and every command reached) with the mouse.
#pragma once
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace kv {

class FullScreenMenu : public QObject {
public:
    // window: the fullscreen window; menus: its menu bar's menus, in order.
    FullScreenMenu(QWidget* window, const QList<QMenu*>& menus);
    // Watches the pointer and the right button while the window is fullscreen.
    void Start();
    void Stop();
    QMenu* Menu() { return menu_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Look();
    bool Free() const;

    QWidget* window_;
    QPointer<QMenu> menu_;
    QTimer poll_;
    bool atEdge_ = false;
    bool on_ = false;
};

} // namespace kv
