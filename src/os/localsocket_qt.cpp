// SPDX-License-Identifier: MIT
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "os/localsocket.h"

namespace qomvar {

LocalConnection::LocalConnection() = default;

LocalConnection::LocalConnection(QLocalSocket* socket) : socket_(socket) {
    socket_->setParent(this);
    connect(socket_, &QLocalSocket::connected, this, &LocalConnection::Connected);
    connect(socket_, &QLocalSocket::readyRead, this, &LocalConnection::ReadyRead);
    connect(socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError e) {
        Fail(e == QLocalSocket::ConnectionRefusedError ? Failure::Refused
             : e == QLocalSocket::ServerNotFoundError  ? Failure::Missing
                                                       : Failure::Other);
    });
}

LocalConnection::~LocalConnection() = default;

std::unique_ptr<LocalConnection> LocalConnection::ConnectTo(const QString& path) {
    std::unique_ptr<LocalConnection> c(new LocalConnection(new QLocalSocket));
    // Signals only from the event loop, once the caller has connected to them.
    QTimer::singleShot(0, c.get(), [socket = c->socket_, path] { socket->connectToServer(path); });
    return c;
}

void LocalConnection::Write(const QByteArray& bytes) {
    socket_->write(bytes);
}

QByteArray LocalConnection::ReadAll() {
    return socket_->readAll();
}

void LocalConnection::Finish() {
    socket_->disconnectFromServer();  // after what is written has gone out
}

void LocalConnection::Abort() {
    socket_->disconnect(this);
    socket_->abort();
}

void LocalConnection::Fail(Failure failure) {
    socket_->disconnect(this);
    emit Failed(failure);
}

LocalListener::LocalListener() : server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &LocalListener::NewConnection);
}

LocalListener::~LocalListener() {
    server_->close();
}

bool LocalListener::Listen(const QString& path) {
    // No socket options: with them Qt would replace a running copy's endpoint.
    return server_->listen(path);
}

std::unique_ptr<LocalConnection> LocalListener::NextPending() {
    QLocalSocket* socket = server_->nextPendingConnection();
    return socket ? std::unique_ptr<LocalConnection>(new LocalConnection(socket)) : nullptr;
}

}  // namespace qomvar
