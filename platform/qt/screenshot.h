// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the playfield: PNG files named by date and time in the
// player's picture folder.
#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>

namespace kv {

// $XDG_PICTURES_DIR/Korvane, else the desktop's picture folder (the one
// user-dirs.dirs names, ~/Pictures without one) + /Korvane.
QString ScreenshotFolder();
// Saves image as folder/korvane-YYYYMMDD-HHMMSS.png (folder made when
// missing; -2, -3 ... added for more shots within one second). Returns the
// file's path, "" when it could not be written.
QString SaveScreenshot(const QImage& image, const QString& folder, const QDateTime& when);
// The part of a screenshot's name after its date, short enough for the score
// line: "183012.png" for .../korvane-20261220-183012.png, "183012-2.png" for
// a second shot in that second. Any other name comes back whole.
QString ScreenshotShortName(const QString& path);

} // namespace kv
