// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

namespace kv {
namespace {
constexpr int kWaitSeconds = 1;
constexpr char kRaise[] = "raise\n";
constexpr char kReplay[] = "replay ";
constexpr qsizetype kMaxRequest = 64 * 1024;
// Later copies starting at once wait in the kernel until they are taken.
constexpr int kBacklog = 8;

// The socket's address; false when the path does not fit in one.
bool AddressOf(const QString& name, sockaddr_un& addr) {
    const QByteArray path = QFile::encodeName(name);
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

void CloseFd(int fd) {
    // Linux frees the descriptor even when close is interrupted: never again.
    if (fd >= 0) ::close(fd);
}

// One later copy's connection: its request is whole once it has hung up.
class Caller : public QObject {
public:
    Caller(int fd, QObject* parent, std::function<void(const QByteArray&)> received)
        : QObject(parent), fd_(fd), received_(std::move(received)), notifier_(fd, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, &Caller::Read);
    }
    ~Caller() override { CloseFd(fd_); }

private:
    void Read() {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                request_.append(chunk, n);
                // A request is a line or two: anything longer is no copy of ours.
                if (request_.size() > kMaxRequest) return Done(false);
                continue;
            }
            if (n == 0) return Done(true);
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) Done(false);   // gone before the end
            return;
        }
    }
    void Done(bool whole) {
        notifier_.setEnabled(false);
        if (whole) received_(request_);
        deleteLater();
    }

    int fd_;
    std::function<void(const QByteArray&)> received_;
    QSocketNotifier notifier_;
    QByteArray request_;
};
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    delete listening_;
    CloseFd(listener_);
    // A copy that took the name over meanwhile keeps its socket.
    const QByteArray path = QFile::encodeName(name_);
    struct stat st {};
    if (lstat(path.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) ::unlink(path.constData());
}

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
    sockaddr_un addr;
    if (!AddressOf(name_, addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy that is there but does not take its calls is waited on a second, no longer.
    const timeval wait{kWaitSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        CloseFd(fd);
        return false;
    }
    // It runs: it is told what it can be told, and this copy ends either way.
    const QByteArray request = Request(replayFile);
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.constData() + sent, static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += n;
    }
    CloseFd(fd);
    return true;
}

int SingleInstance::Listen() {
    sockaddr_un addr;
    if (!AddressOf(name_, addr)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // The socket file is born closed to others (Linux takes the mode from
    // the socket), whatever folder it lies in.
    fchmod(fd, 0600);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, kBacklog) != 0) {
        const int why = errno;   // for the caller: EADDRINUSE when the name is taken
        CloseFd(fd);
        errno = why;
        return -1;
    }
    struct stat st {};
    if (lstat(addr.sun_path, &st) == 0) device_ = st.st_dev, inode_ = st.st_ino;
    return fd;
}

bool SingleInstance::HandOff(const QString& replayFile) {
    sockaddr_un addr;
    if (!AddressOf(name_, addr)) return false;   // no place of our own (or no room for its name): run alone
    if (TellRunningCopy(replayFile)) return true;
    listener_ = Listen();
    if (listener_ < 0) {
        // Left behind by a copy that crashed, or taken a moment ago by a copy
        // starting at the same time.
        if (errno == EADDRINUSE && TellRunningCopy(replayFile)) return true;
        ::unlink(addr.sun_path);
        listener_ = Listen();
        if (listener_ < 0) return false;   // no socket: run alone all the same
    }
    listening_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::Accept);
    return false;
}

void SingleInstance::Accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            new Caller(fd, this, [this](const QByteArray& request) { Received(request); });
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;   // none waiting (or out of descriptors: the rest wait for the next round)
    }
}

} // namespace kv
