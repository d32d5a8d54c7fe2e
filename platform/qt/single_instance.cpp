#include "platform/qt/single_instance.h"

#include <unistd.h>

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

QString SingleInstance::DefaultName() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return runtime + "/korvane.sock";
    return "korvane-" + QString::number(getuid());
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
