// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/screenshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "base/seam/host.h"

namespace kv {

QString ScreenshotFolder() {
    QString pictures = qEnvironmentVariable("XDG_PICTURES_DIR");
    if (pictures.isEmpty()) pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty()) pictures = QDir::homePath() + "/Pictures";
    return pictures + "/Korvane";
}

QString SaveScreenshot(const QImage& image, const QString& folder, const QDateTime& when) {
    Host& host = TheHost();
    // The pictures folder as mkdir -p makes it: open as far as the umask allows.
    if (image.isNull() || !host.MakeFolders(QFile::encodeName(folder).toStdString(), 0777)) return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    QString stem = folder + "/korvane-" + when.toString("yyyyMMdd-HHmmss");
    for (int n = 1; n <= 99; ++n) {
        QString path = n == 1 ? stem + ".png" : stem + "-" + QString::number(n) + ".png";
        std::string p = QFile::encodeName(path).toStdString();
        // A new file of its own, never one already there (nor a link by that name).
        auto file = host.OpenWrite(p, Host::Create::Fresh);
        if (!file) {
            if (host.Exists(p)) continue;
            return {};
        }
        bool ok = file->Write(png.constData(), static_cast<size_t>(png.size())) && file->Sync();
        file.reset();
        if (ok) return path;
        host.Remove(p);   // half a picture is no picture
        return {};
    }
    return {};
}

QString ScreenshotShortName(const QString& path) {
    static const QRegularExpression dated("^korvane-\\d{8}-(\\d{6}(-\\d+)?\\.png)$");
    const QString name = QFileInfo(path).fileName();
    QRegularExpressionMatch m = dated.match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

} // namespace kv
