#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace kv {
namespace {
constexpr int kWaitMs = 1000;
constexpr char kRaise[] = "raise\n";
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return runtime + "/korvane.sock";
    return "korvane-" + QString::number(getuid());
}

bool SingleInstance::TellRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::HandOff() {
    if (TellRunningCopy()) return true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Left behind by a copy that crashed, or taken a moment ago by a copy
        // starting at the same time.
        if (server_->serverError() == QAbstractSocket::AddressInUseError && TellRunningCopy()) return true;
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;   // no socket: run alone all the same
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            auto read = [this, s] {
                if (s->readAll().contains("raise")) emit raiseRequested();
            };
            connect(s, &QLocalSocket::readyRead, this, read);
            if (s->bytesAvailable() > 0) read();
        }
    });
    return false;
}

} // namespace kv
