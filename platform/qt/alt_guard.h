// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a lone Alt tap from handing the keyboard to the menu bar while a
// game runs: the ship would stand still with the game running on. Alt with
// a letter (Alt+G, Alt+O ...) still opens its menu, and F10 reaches the bar.
#pragma once
#include <QObject>
#include <functional>

namespace kv {

class AltGuard : public QObject {
public:
    // playing: true while the guard holds.
    AltGuard(std::function<bool()> playing, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<bool()> playing_;
};

} // namespace kv
