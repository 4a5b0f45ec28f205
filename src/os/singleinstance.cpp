// SPDX-License-Identifier: MIT
#include "os/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "os/endpoints.h"
#include "os/localsocket.h"
#include "transfer/wait.h"

namespace qomvar {

namespace {

const QString kEndpointPrefix = QStringLiteral("qomvar-");
const QByteArray kRequestTag = "QOMVAR-FIND ";
const QByteArray kRaiseRequest = "QOMVAR-RAISE";
const QByteArray kSame = "SAME";
const QByteArray kOther = "OTHER";
constexpr int kSearchBudgetMs = 1000;
// A listener drops a caller that has not asked within this time or asks at absurd length.
constexpr int kServeTimeoutMs = 3000;
constexpr qsizetype kMaxRequestBytes = 64 * 1024;

struct Probe {
    enum class State { Connecting, Asked, Same, Other, Gone };
    QString path;
    std::unique_ptr<LocalConnection> socket;
    QByteArray reply;
    State state = State::Connecting;

    bool Settled() const { return state != State::Connecting && state != State::Asked; }
};

}  // namespace

QString DefaultEndpointDir() {
    QString folder;
    // Without XDG_RUNTIME_DIR, a folder of our own in the shared temporary folder, where
    // another user may have made it first: every candidate is checked the same way.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty()) {
            folder = runtime + QStringLiteral("/qomvar");
        }
    }
    if (folder.isEmpty()) {
        folder = FallbackEndpointDir();
    }
    return IsPrivateFolder(folder) ? folder : QString();
}

SingleInstance::SingleInstance(QString endpointDir, QObject* parent) : QObject(parent) {
    if (endpointDir.isEmpty()) {
        endpointDir_ = DefaultEndpointDir();
    } else if (IsPrivateFolder(endpointDir)) {
        endpointDir_ = std::move(endpointDir);
    }
}

SingleInstance::~SingleInstance() {
    if (listener_) {
        listener_.reset();  // removes the socket file on Unix
        UnmarkEndpoint(endpointPath_);
    }
}

bool SingleInstance::Claim(std::function<QString()> title, std::function<void()> raise) {
    title_ = std::move(title);
    raise_ = std::move(raise);
    if (listener_ || endpointDir_.isEmpty()) {
        return first_;
    }
    return ClaimFirst(QDir(endpointDir_).filePath(kFirstName));
}

SingleInstance::Found SingleInstance::FindRunning(const QString& title) {
    return AskRunning(kRequestTag + title.toUtf8().toBase64() + '\n');
}

SingleInstance::Found SingleInstance::RaiseRunning() {
    return AskRunning(kRaiseRequest + '\n');
}

SingleInstance::Found SingleInstance::AskRunning(const QByteArray& request) {
    if (endpointDir_.isEmpty()) {
        return Found::None;
    }
    const QDir dir(endpointDir_);
    // Filtered here: a name filter would compile a regular expression at every start.
    QStringList names = dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    names.removeIf(
        [](const QString& name) { return !name.startsWith(kEndpointPrefix, Qt::CaseInsensitive); });
    std::vector<Probe> probes(static_cast<size_t>(names.size()));

    for (qsizetype i = 0; i < names.size(); ++i) {
        Probe* probe = &probes[static_cast<size_t>(i)];
        probe->path = dir.filePath(names[i]);
        if (probe->path == endpointPath_) {
            probe->state = Probe::State::Gone;
            continue;
        }
        probe->socket = LocalConnection::ConnectTo(ServerNameFor(probe->path));
        LocalConnection* socket = probe->socket.get();
        auto settle = [this, probe](Probe::State state) {
            probe->state = state;
            emit ProbeSettled(QPrivateSignal());
        };
        connect(socket, &LocalConnection::Connected, this, [probe, socket, request] {
            probe->state = Probe::State::Asked;
            socket->Write(request);
        });
        connect(socket, &LocalConnection::ReadyRead, this, [probe, socket, settle] {
            if (probe->Settled()) {
                return;
            }
            probe->reply += socket->ReadAll();
            const qsizetype nl = probe->reply.indexOf('\n');
            if (nl >= 0) {
                settle(probe->reply.left(nl) == kSame ? Probe::State::Same : Probe::State::Other);
            } else if (probe->reply.size() > kOther.size() + 1) {
                settle(Probe::State::Other);  // something answers, but not sensibly
            }
        });
        connect(socket, &LocalConnection::Failed, this,
                [probe, settle](LocalConnection::Failure failure) {
                    if (probe->Settled()) {
                        return;
                    }
                    if (probe->state == Probe::State::Asked) {
                        // It took the question, so it was running; it may be closing down.
                        settle(Probe::State::Other);
                        return;
                    }
                    // Refused: a socket file left by a crashed copy, or not a socket at all.
                    // The first copy's endpoint is taken over by Claim alone.
                    if ((failure == LocalConnection::Failure::Refused ||
                         failure == LocalConnection::Failure::Missing) &&
                        QFileInfo(probe->path).fileName() != kFirstName) {
                        QFile::remove(probe->path);
                    }
                    settle(Probe::State::Gone);
                });
    }

    auto anySame = [&probes] {
        return std::any_of(probes.begin(), probes.end(),
                           [](const Probe& p) { return p.state == Probe::State::Same; });
    };
    WaitUntil(
        this, &SingleInstance::ProbeSettled,
        [&] {
            return anySame() || std::all_of(probes.begin(), probes.end(),
                                            [](const Probe& p) { return p.Settled(); });
        },
        kSearchBudgetMs);

    for (Probe& p : probes) {
        if (p.socket) {
            p.socket->disconnect(this);
            p.socket->Abort();
        }
    }
    if (anySame()) {
        return Found::SameTitle;
    }
    // One that connected but did not answer in time is running but busy.
    const bool anyRunning = std::any_of(probes.begin(), probes.end(), [](const Probe& p) {
        return p.state == Probe::State::Other || p.state == Probe::State::Asked;
    });
    return anyRunning ? Found::OtherTitle : Found::None;
}

bool SingleInstance::Listen(std::function<QString()> title, std::function<void()> raise) {
    title_ = std::move(title);
    raise_ = std::move(raise);
    if (listener_) {
        return true;
    }
    if (endpointDir_.isEmpty()) {
        return false;
    }
    const QString name = kEndpointPrefix + QString::number(QCoreApplication::applicationPid()) +
                         u'-' + QString::number(QRandomGenerator::global()->generate(), 16);
    return ListenOn(QDir(endpointDir_).filePath(name));
}

bool SingleInstance::ListenOn(const QString& path) {
    auto listener = std::make_unique<LocalListener>();
    if (!listener->Listen(ServerNameFor(path))) {
        return false;
    }
    if (!MarkEndpoint(path)) {
        return false;
    }
    listener_ = std::move(listener);
    endpointPath_ = path;
    connect(listener_.get(), &LocalListener::NewConnection, this, &SingleInstance::Serve);
    return true;
}

void SingleInstance::Serve() {
    while (std::unique_ptr<LocalConnection> caller = listener_->NextPending()) {
        LocalConnection* socket = caller.release();
        socket->setParent(this);
        auto received = std::make_shared<QByteArray>();
        auto drop = [socket] {
            socket->Abort();
            socket->deleteLater();
        };
        QTimer::singleShot(kServeTimeoutMs, socket, drop);
        connect(socket, &LocalConnection::Failed, socket, drop);
        connect(socket, &LocalConnection::ReadyRead, this, [this, socket, received, drop] {
            *received += socket->ReadAll();
            const qsizetype nl = received->indexOf('\n');
            if (nl < 0) {
                if (received->size() > kMaxRequestBytes) {
                    drop();
                }
                return;
            }
            socket->disconnect(this);
            const QByteArray line = received->left(nl);
            if (line == kRaiseRequest) {
                if (raise_) {
                    raise_();
                }
                socket->Write(kSame + '\n');
                socket->Finish();
                return;
            }
            if (!line.startsWith(kRequestTag)) {
                drop();
                return;
            }
            const auto decoded = QByteArray::fromBase64Encoding(
                line.mid(kRequestTag.size()), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                drop();
                return;
            }
            const bool same = title_ && QString::fromUtf8(*decoded) == title_();
            if (same && raise_) {
                raise_();
            }
            socket->Write((same ? kSame : kOther) + '\n');
            socket->Finish();  // after the answer has gone out
        });
    }
}

void BringToFront(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace qomvar
