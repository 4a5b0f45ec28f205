// SPDX-License-Identifier: MIT
#pragma once
// A local stream socket for the single-instance check. Where the system has Unix sockets it is
// made of the system's own calls and socket notifiers, so that the program does not load a
// network library (and what that library loads) at every start; elsewhere it wraps
// QLocalSocket and QLocalServer. Nothing blocks: every outcome arrives as a signal from the
// event loop, never from inside the call that caused it.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#ifdef Q_OS_UNIX
class QSocketNotifier;
#else
class QLocalServer;
class QLocalSocket;
#endif

namespace qomvar {

#ifdef Q_OS_UNIX
enum class LocalKnock {
    Answers,  // something listens (or its queue of callers is full: it runs)
    Refused,  // the endpoint is there but nobody listens on it
    Missing,  // there is no such endpoint
    Unknown,
};

// One connect attempt at the endpoint at path that never waits: an endpoint nobody listens on
// refuses at once. Nothing is sent.
LocalKnock KnockAt(const QString& path);
#endif

class LocalConnection : public QObject {
    Q_OBJECT
  public:
    enum class Failure {
        Refused,  // the endpoint is there but nobody listens on it (its copy has crashed)
        Missing,  // there is no such endpoint
        Other,
    };

    // A caller's connection to the endpoint at path: Connected() or Failed() follows.
    static std::unique_ptr<LocalConnection> ConnectTo(const QString& path);
    ~LocalConnection() override;
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;

    // Sends the bytes; what the other end does not take at once is sent as it reads.
    void Write(const QByteArray& bytes);
    // What has arrived since the last call.
    QByteArray ReadAll();
    // Closes once everything written has gone out.
    void Finish();
    // Closes at once; no signal follows.
    void Abort();

  signals:
    void Connected();
    void ReadyRead();
    // The connection could not be made, broke, or the other end closed it.
    void Failed(qomvar::LocalConnection::Failure failure);

  private:
    friend class LocalListener;
    LocalConnection();
    void Fail(Failure failure);
#ifdef Q_OS_UNIX
    explicit LocalConnection(int acceptedFd);
    void Start(const QString& path);
    void TryConnect();
    void Watch();
    void ReadSome();
    void WriteSome();
    void Close();

    QByteArray address_;
    int fd_ = -1;
    bool connected_ = false;
    bool finishing_ = false;
    bool aborted_ = false;
    int retries_ = 0;
    QByteArray in_;
    QByteArray out_;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
#else
    explicit LocalConnection(QLocalSocket* socket);
    QLocalSocket* socket_ = nullptr;
#endif
};

class LocalListener : public QObject {
    Q_OBJECT
  public:
    LocalListener();
    // Removes the endpoint.
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path; false when anything is there already (so that of two copies listening
    // on one name at once exactly one succeeds) or the endpoint cannot be made.
    bool Listen(const QString& path);
    // The next caller waiting, else null.
    std::unique_ptr<LocalConnection> NextPending();

  signals:
    void NewConnection();

  private:
#ifdef Q_OS_UNIX
    int fd_ = -1;
    QByteArray address_;
    QSocketNotifier* notifier_ = nullptr;
#else
    QLocalServer* server_ = nullptr;
#endif
};

}  // namespace qomvar
