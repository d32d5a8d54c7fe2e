// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game per user: the first copy listens on a local socket;
// a later one finds it there, asks it to come to the front and ends, so two
// copies never share kavrin.ini or the sound device. A plain Unix socket
// watched by the event loop: nothing of Qt's network stack is loaded for it.
#pragma once
#include <sys/types.h>

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's full path (see DefaultName); "" for none.
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    // Stops listening and removes the socket, unless another copy has put
    // its own there since.
    ~SingleInstance() override;

    // The user's socket: korvane.sock in $XDG_RUNTIME_DIR (one per login
    // session and user; under Flatpak in its app/$FLATPAK_ID/), else in a
    // private folder of the user's own, /tmp/korvane-<uid>/ (made 0700 and
    // checked to be the user's and no link). "" when that folder is taken
    // by someone else: said on stderr, and the copy runs without the check.
    static QString DefaultName();
    // Makes folder (mode 0700) or checks the one there: a real folder, the
    // user's own, closed to others. False with why otherwise.
    static bool PrivateFolder(const QString& folder, QString& why);
    // True when another copy runs: it has been asked to come to the front
    // (and to play the replay file, when one is given) and this copy should
    // end. False: this copy is the one, and listens (or, with no socket to
    // be had, runs alone). Blocks up to a second on a copy that does not answer.
    bool HandOff(const QString& replayFile = {});

signals:
    // A later copy asked this one to come to the front.
    void raiseRequested();
    // A later copy was started with --replay: its file, as an absolute path.
    void replayRequested(const QString& path);

private:
    bool TellRunningCopy(const QString& replayFile);
    // Binds and listens on the name; -1 when it is taken or cannot be had.
    int Listen();
    // Takes every later copy waiting on the socket.
    void Accept();
    // What a later copy sends: "raise", then "replay PATH" (PATH percent-encoded), a line each.
    static QByteArray Request(const QString& replayFile);
    // A whole request read from one later copy.
    void Received(const QByteArray& request);
    QString name_;
    int listener_ = -1;
    QSocketNotifier* listening_ = nullptr;
    // The socket file as bound, so that only our own is removed.
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace kv
