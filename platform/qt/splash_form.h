// SPDX-License-Identifier: GPL-3.0-or-later
// Form4, the borderless splash window shown while the game starts.
#pragma once
#include <QLabel>

namespace kv {
class SplashForm : public QLabel {
public:
    SplashForm();
    // Centred on the primary screen.
    void ShowCentred();
};
} // namespace kv
