// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/splash_form.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "media/embedded.h"
#include "media/render/surface.h"
#include "platform/qt/playfield_view.h"

namespace kv {

SplashForm::SplashForm() : QLabel(nullptr) {
    // Borderless, and no taskbar button.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(256, 128);
    // The splash is shown before the pictures are loaded: take it straight from the built-in data.
    Picture pic;
    pic.Resize(256, 128);
    if (const EmbeddedPicture* e = FindEmbeddedPicture("picSplash"); e && e->w == 256 && e->h == 128)
        pic.px.assign(e->px, e->px + 256 * 128);
    setPixmap(QPixmap::fromImage(ToImage(pic)));
}

void SplashForm::ShowCentred() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    show();
}

} // namespace kv
