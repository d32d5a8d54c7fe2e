// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace kv {
namespace {
constexpr int kWaitMs = 1000;
constexpr char kRaise[] = "raise\n";
constexpr char kReplay[] = "replay ";
constexpr qint64 kMaxRequest = 64 * 1024;
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::PrivateFolder(const QString& folder, QString& why) {
    QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISDIR(st.st_mode)) why = "is not a folder";
    else if (st.st_uid != getuid()) why = "belongs to another user";
    else if ((st.st_mode & 077) != 0) why = "is open to other users";
    return why.isEmpty();
}

QString SingleInstance::DefaultName() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString flatpak = qEnvironmentVariable("FLATPAK_ID");
    if (!runtime.isEmpty() && !flatpak.isEmpty()) {
        // The sandbox's own part of the runtime folder, which it may write into.
        QString app = runtime + "/app/" + flatpak;
        QDir().mkpath(app);
        return app + "/korvane.sock";
    }
    if (!runtime.isEmpty()) return runtime + "/korvane.sock";
    // departs: one-copy-private-folder
    // No runtime folder: a folder of our own, so no other user can take the
    // name first or answer in our place.
    QString folder = QDir::tempPath() + "/korvane-" + QString::number(getuid());
    QString why;
    if (PrivateFolder(folder, why)) return folder + "/korvane.sock";
    std::fprintf(stderr, "korvane: %s %s; this copy runs without looking for another one\n",
                 QFile::encodeName(folder).constData(), why.toLocal8Bit().constData());
    return {};
}

QByteArray SingleInstance::Request(const QString& replayFile) {
    QByteArray r = kRaise;
    // Whole lines whatever the path holds (a newline, a space).
    if (!replayFile.isEmpty()) r += kReplay + QFileInfo(replayFile).absoluteFilePath().toUtf8().toPercentEncoding() + "\n";
    return r;
}

void SingleInstance::Received(const QByteArray& request) {
    for (const QByteArray& line : request.split('\n')) {
        if (line == "raise") emit raiseRequested();
        else if (line.startsWith(kReplay))
            emit replayRequested(QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(int(sizeof kReplay) - 1))));
    }
}

bool SingleInstance::TellRunningCopy(const QString& replayFile) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(Request(replayFile));
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::HandOff(const QString& replayFile) {
    if (name_.isEmpty()) return false;   // no place of our own: run alone
    if (TellRunningCopy(replayFile)) return true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Left behind by a copy that crashed, or taken a moment ago by a copy
        // starting at the same time.
        if (server_->serverError() == QAbstractSocket::AddressInUseError && TellRunningCopy(replayFile)) return true;
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;   // no socket: run alone all the same
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            // The request is whole once the later copy has hung up.
            auto done = [this, s] {
                const QByteArray request = s->readAll();
                if (request.size() <= kMaxRequest) Received(request);
                s->deleteLater();
            };
            if (s->state() != QLocalSocket::ConnectedState) {
                done();
                continue;
            }
            connect(s, &QLocalSocket::disconnected, this, done);
            // A request is a line or two: anything longer is no copy of ours.
            connect(s, &QLocalSocket::readyRead, s, [s] {
                if (s->bytesAvailable() > kMaxRequest) s->abort();
            });
        }
    });
    return false;
}

} // namespace kv
