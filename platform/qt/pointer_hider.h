// SPDX-License-Identifier: GPL-3.0-or-later
// Fullscreen play: the mouse pointer goes after two seconds without movement
// and comes back as soon as it moves.
#pragma once
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kv {

class PointerHider : public QObject {
public:
    static constexpr int kIdleMs = 2000;
    explicit PointerHider(QObject* parent = nullptr);
    void Start(QWidget* over);
    void Stop();
    bool Hidden() const { return hidden_; }

private:
    void Look();

    QTimer poll_;
    QPointer<QWidget> over_;
    QPoint last_;
    int stillMs_ = 0;
    bool hidden_ = false;
};

} // namespace kv
