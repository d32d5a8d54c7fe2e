#include "platform/qt/screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kv {

QString ScreenshotFolder() {
    QString pictures = qEnvironmentVariable("XDG_PICTURES_DIR");
    if (pictures.isEmpty()) pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty()) pictures = QDir::homePath() + "/Pictures";
    return pictures + "/Korvane";
}

QString SaveScreenshot(const QImage& image, const QString& folder, const QDateTime& when) {
    if (image.isNull() || !QDir().mkpath(folder)) return {};
    QString stem = folder + "/korvane-" + when.toString("yyyyMMdd-HHmmss");
    QString path = stem + ".png";
    for (int n = 2; QFileInfo::exists(path); ++n) {
        if (n > 99) return {};
        path = stem + "-" + QString::number(n) + ".png";
    }
    return image.save(path, "PNG") ? path : QString();
}

QString ScreenshotShortName(const QString& path) {
    static const QRegularExpression dated("^korvane-\\d{8}-(\\d{6}(-\\d+)?\\.png)$");
    const QString name = QFileInfo(path).fileName();
    QRegularExpressionMatch m = dated.match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

} // namespace kv
