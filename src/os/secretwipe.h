// SPDX-License-Identifier: MIT
#pragma once
// Wiping a secret (a typed password) before its memory goes back to the heap.
//
// Qt's strings share their data between copies, and writing through an ordinary accessor gives
// the writer a fresh copy and leaves the shared buffer as it was. These write zeros into the
// buffer itself, over its whole allocation (characters left beyond the end by a shorter value
// too), so every copy that shares it reads zeros: a secret's copies are secrets as well. Data
// that is not on the heap (a literal) is left alone. The string is empty afterwards.

#include <QByteArray>
#include <QString>

namespace qomvar {

void WipeText(QString& text);
void WipeBytes(QByteArray& bytes);

}  // namespace qomvar
