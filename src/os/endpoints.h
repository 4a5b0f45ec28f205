// SPDX-License-Identifier: MIT
#pragma once
// How this system keeps the endpoints of the program's copies, for SingleInstance: a whole file
// per system (singleinstance_unix.cpp, where the endpoint is a Unix socket file, and
// singleinstance_other.cpp, where it is a marker naming a pipe).

#include <QString>

namespace qomvar {

// The first copy's endpoint: the one name every starting copy tries to listen on.
inline const QString kFirstName = QStringLiteral("qomvar-first");

// A folder of ours that nobody else can enter or plant an endpoint in; created so when missing.
bool IsPrivateFolder(const QString& path);

// The folder for endpoints when the system names no runtime folder.
QString FallbackEndpointDir();

// What a listener listens on for the endpoint file at endpointPath.
QString ServerNameFor(const QString& endpointPath);

// Makes the endpoint findable in its folder once its listener listens; false when it cannot.
bool MarkEndpoint(const QString& endpointPath);
// Takes away what MarkEndpoint made, after the listener has closed.
void UnmarkEndpoint(const QString& endpointPath);

}  // namespace qomvar
