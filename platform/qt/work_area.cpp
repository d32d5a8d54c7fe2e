// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/work_area.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace kv {
namespace {

constexpr int kAnswerMs = 1000;

bool UnderWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The size the compositor gives a maximised frameless window on the screen:
// the screen less its panels. Nothing is ever drawn into the window, and a
// Wayland surface without a picture is not shown. Empty when no answer came.
QSize MaximisedSize(QScreen* screen) {
    QWindow probe(screen);
    probe.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    probe.resize(1, 1);
    QEventLoop wait;
    QObject::connect(&probe, &QWindow::widthChanged, &wait, &QEventLoop::quit);
    QObject::connect(&probe, &QWindow::heightChanged, &wait, &QEventLoop::quit);
    QTimer::singleShot(kAnswerMs, &wait, &QEventLoop::quit);
    probe.showMaximized();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    const QSize answer = probe.size();
    probe.destroy();
    return answer.width() > 1 && answer.height() > 1 ? answer : QSize();
}

} // namespace

QRect WorkAreaOf(QScreen* screen) {
    if (!screen) return {};
    const QRect free = screen->availableGeometry();
    if (!UnderWayland()) return free;
    static QHash<QString, QSize> answers;   // by screen name, asked once
    auto it = answers.find(screen->name());
    if (it == answers.end()) it = answers.insert(screen->name(), MaximisedSize(screen));
    if (it->isEmpty()) return free;
    // Where the panels stand is not told: the free size at the screen's corner.
    return {free.topLeft(), it->boundedTo(free.size())};
}

QList<QRect> WorkAreas() {
    QList<QRect> areas;
    for (QScreen* s : QGuiApplication::screens()) areas.append(s->availableGeometry());
    return areas;
}

} // namespace kv
