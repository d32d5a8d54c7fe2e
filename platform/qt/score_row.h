// SPDX-License-Identifier: GPL-3.0-or-later
// The score line under the playfield: the shot mode, the level, the points
// of the last kill, the score, the power meter, and the screenshot's line
// that shows over them for a while. Laid out at any scale from its 1x places,
// upright in the client area, or turned: then the upright row is drawn
// off the screen and shown turned by a picture of it.
#pragma once
#include <QObject>
#include <QPoint>
#include <string>

#include "play/player/score_line.h"
#include "shell/desktop_choices.h"

class QFrame;
class QLabel;
class QTimer;
class QWidget;

namespace kv {

class PlayfieldView;

class ScoreRow : public QObject {
    Q_OBJECT
public:
    // The row's widgets, children of client.
    explicit ScoreRow(QWidget* client);

    // The 1x row is 21 pixels high under a 461-pixel playfield.
    static constexpr int kHeight1x = 21;

    // The widgets at scale t (logical pixels per game pixel), the row's
    // top-left corner at origin; the border lines as thick as t rounds to.
    // Turned, origin is the turned row's corner.
    void LayOut(QPoint origin, double t, Turn turn = Turn::None);
    // Fullscreen: the row gets a ground of its own and stays over the playfield.
    void SetOwnGround(bool on);
    void Raise();
    // The texts of the score line, each set only when it changed; the meter drawn again.
    void Present(const ScoreLine& texts);
    // Shows text over the labels for a while, in the score's face.
    void Flash(const QString& text);

    QLabel* ShotMode() const { return shotMode_.label; }
    QLabel* Level() const { return level_.label; }
    QLabel* Plus() const { return plus_.label; }
    QLabel* Score() const { return score_.label; }
    QLabel* FlashLine() const { return flash_; }
    PlayfieldView* Meter() const { return meter_; }
    // The row as the player sees it: upright, or its turned picture.
    QWidget* Shown() const;

private:
    // A label and the text it shows (unchanged texts are not set again).
    struct Cell {
        QLabel* label = nullptr;
        std::string shown;
    };
    struct CellPlace;
    static const CellPlace kCells[];
    class TurnedPicture;

    // Turned: the picture of the upright row taken again.
    void Retake();

    Cell shotMode_, level_, plus_, score_;
    PlayfieldView* meter_ = nullptr;
    QFrame* meterFrame_ = nullptr;
    QWidget* strip_ = nullptr;     // the upright row, its widgets inside
    TurnedPicture* turned_ = nullptr;
    Turn turn_ = Turn::None;
    bool ownGround_ = false;
    bool taking_ = false;   // within Retake
    QLabel* flash_ = nullptr;
    QTimer* flashTimer_ = nullptr;
};

} // namespace kv
