// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/score_row.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "media/render/surface.h"
#include "platform/qt/game_text.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/score_font.h"

namespace kv {

// A label's place in the 1x row (its top at the row's top), its text colour
// 0x00RRGGBB (-1 the default), its face, and the score-line text it shows.
struct ScoreRow::CellPlace {
    Cell ScoreRow::*cell;
    const char* name;
    int x, y, w, h;
    int color;
    bool proportional;
    std::string ScoreLine::*text;
};

const ScoreRow::CellPlace ScoreRow::kCells[] = {
    {&ScoreRow::shotMode_, "lblShotmode", 0, 2, 14, 19, 0x808080, false, &ScoreLine::lblShotmode},
    {&ScoreRow::level_, "lblLevel", 16, 2, 14, 19, 0x808080, false, &ScoreLine::lblLevel},
    {&ScoreRow::plus_, "lblPlus", 32, 2, 86, 19, 0x0000FF, true, &ScoreLine::lblPlus},   // blue
    {&ScoreRow::score_, "lblScore", 120, 2, 86, 19, -1, true, &ScoreLine::lblScore},
};

namespace {

constexpr int kRowWidth1x = 333;
constexpr int kFlashMs = 2500;

} // namespace

// The upright row's picture, turned a quarter: taken whenever the row changes.
class ScoreRow::TurnedPicture : public QWidget {
public:
    explicit TurnedPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void Take(QWidget& row, Turn t) {
        QImage upright = row.grab().toImage();
        const qreal dpr = upright.devicePixelRatio();
        // A quarter turn of an image is an exact copy of its pixels.
        picture_ = upright.transformed(QTransform().rotate(t == Turn::Right ? 90 : 270));
        picture_.setDevicePixelRatio(dpr);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.drawImage(QPoint(0, 0), picture_);
    }

private:
    QImage picture_;
};

ScoreRow::ScoreRow(QWidget* client) : QObject(client) {
    strip_ = new QWidget(client);
    turned_ = new TurnedPicture(client);
    turned_->hide();
    meterFrame_ = new QFrame(strip_);
    meterFrame_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    meter_ = new PlayfieldView(MeterWindow, meterFrame_);
    for (const CellPlace& p : kCells) {
        QLabel* l = new QLabel(strip_);
        l->setObjectName(p.name);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAutoFillBackground(false);
        if (p.color >= 0) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(p.color)));
            l->setPalette(pal);
        }
        (this->*p.cell).label = l;
    }
    // The screenshot's line, over the labels while it shows.
    flash_ = new QLabel(strip_);
    flash_->setObjectName("flash");
    flash_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    flash_->setAutoFillBackground(true);
    flash_->hide();
    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    connect(flashTimer_, &QTimer::timeout, this, [this] {
        flash_->hide();
        Retake();
    });
}

void ScoreRow::LayOut(QPoint origin, double t, Turn turn) {
    // A rectangle of the 1x row at scale t, its edges on whole pixels, in the row.
    auto at = [t](int x, int y, int w, int h) {
        auto px = [t](int v) { return static_cast<int>(std::lround(v * t)); };
        return QRect(QPoint(px(x), px(y)), QPoint(px(x + w) - 1, px(y + h) - 1));
    };
    const int line = std::max(1, static_cast<int>(std::lround(t)));
    turn_ = turn;
    const QRect row = at(0, 0, kRowWidth1x, kHeight1x);
    if (turn == Turn::None) {
        strip_->setGeometry(row.translated(origin));
        strip_->show();
        turned_->hide();
    } else {
        // Drawn off the screen, shown as its turned picture.
        strip_->hide();
        strip_->resize(row.size());
        turned_->setGeometry(QRect(origin, row.size().transposed()));
        turned_->show();
    }
    strip_->setAutoFillBackground(ownGround_ || turn != Turn::None);
    meterFrame_->setLineWidth(line);
    meterFrame_->setMidLineWidth(0);
    const QRect meter = at(208, 3, 124, 16);
    meterFrame_->setGeometry(meter);
    meter_->setGeometry(at(208 + 2, 3 + 2, 120, 12).translated(-meter.topLeft()));
    for (const CellPlace& p : kCells) {
        QLabel* l = (this->*p.cell).label;
        const QRect r = at(p.x, p.y, p.w, p.h);
        l->setGeometry(r);
        l->setLineWidth(line);
        l->setIndent(line);
        l->setFont(ScoreFont(p.proportional, t, r.width() - 3 * line));
    }
    flash_->setGeometry(at(0, 2, 206, 19));
    Retake();
}

QWidget* ScoreRow::Shown() const { return turn_ == Turn::None ? strip_ : static_cast<QWidget*>(turned_); }

void ScoreRow::SetOwnGround(bool on) {
    ownGround_ = on;
    strip_->setAutoFillBackground(on || turn_ != Turn::None);
}

void ScoreRow::Raise() { Shown()->raise(); }

void ScoreRow::Retake() {
    // Taking the picture delivers the client's pending resize, which lays the row out again.
    if (turn_ == Turn::None || taking_) return;
    taking_ = true;
    turned_->Take(*strip_, turn_);
    taking_ = false;
}

void ScoreRow::Present(const ScoreLine& texts) {
    bool changed = meter_->Capture();
    for (const CellPlace& p : kCells) {
        Cell& c = this->*p.cell;
        const std::string& now = texts.*p.text;
        if (c.shown == now) continue;
        c.shown = now;
        c.label->setText(TranslatedGameText(now));   // digits stay as they are
        changed = true;
    }
    if (changed) Retake();
}

void ScoreRow::Flash(const QString& text) {
    flash_->setFont(score_.label->font());
    flash_->setText(text);
    flash_->show();
    flash_->raise();
    flashTimer_->start(kFlashMs);
    Retake();
}

} // namespace kv
