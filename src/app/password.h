// SPDX-License-Identifier: MIT
#pragma once
// The password check value: what the settings file holds instead of the password.
//
// Form: "$1" followed by base64url without padding of salt (16 bytes) and tag (16 bytes), 45
// characters in all. "$1" names Argon2id (libsodium crypto_pwhash) with 64 MiB and 2 passes
// over the password's UTF-8 bytes. Any other non-empty value is a password stored in plain text
// by an older version; it still unlocks by exact comparison until it is replaced.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "app/deviceinterface.h"

namespace qomvar {

// A new check value for password, with a fresh random salt.
QByteArray DeriveCheckValue(const QString& password, const WipedBuffer& wiped = {});

// True when value is exactly in the derived form (prefix, length and alphabet).
bool IsDerivedCheckValue(const QByteArray& value);

// True when typed is the password behind checkValue (derived or legacy plain).
bool MatchesCheckValue(const QString& typed, const QByteArray& checkValue,
                       const WipedBuffer& wiped = {});

// The value to store: a legacy plain password becomes its derived form; others are unchanged.
QByteArray StorableCheckValue(const QByteArray& checkValue);

}  // namespace qomvar
