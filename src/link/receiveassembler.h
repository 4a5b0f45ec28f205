// SPDX-License-Identifier: MIT
#pragma once
// Turns the organiser's byte stream, in whatever chunks the port delivers it, into the lines of
// the work file. The result depends only on the bytes, never on where the chunks end.

#include <QByteArray>
#include <QByteArrayView>

namespace qomvar {

inline constexpr char kEndMarker = 0x1A;  // SUB: the organiser's end of transmission

// The directory reader takes no larger file, so a receive beyond it, or a line longer than it,
// cannot be a directory.
inline constexpr qsizetype kMaxWorkFileBytes = 64LL * 1024 * 1024;

class ReceiveAssembler {
  public:
    struct Output {
        QByteArray fileBytes;   // complete lines, each followed by CR LF
        int dataLines = 0;      // how many of them are data lines
        bool complete = false;  // the end marker arrived with this chunk
        bool damaged = false;   // the work file would grow beyond its bound: nothing more is taken
    };

    // maxBytes bounds the work file, CR LF of every line and the line being assembled included.
    explicit ReceiveAssembler(qsizetype maxBytes = kMaxWorkFileBytes) : maxBytes_(maxBytes) {}

    // Starts a new transmission: no held-back byte, no partial line.
    void Reset();

    // Takes the next chunk. A lead byte whose trail byte has not arrived yet waits for the next
    // chunk; 0x1E, 0x0C and CR are dropped; lines split at LF, empty ones skipped; a SUB that
    // starts a line ends the transmission and whatever follows it is ignored.
    Output Feed(QByteArrayView chunk);

    bool Complete() const { return complete_; }
    bool Damaged() const { return damaged_; }

  private:
    qsizetype maxBytes_;
    qsizetype fileSize_ = 0;  // bytes of the complete lines handed out
    bool damaged_ = false;
    QByteArray linkCarry_;    // at most one held-back lead byte
    QByteArray receiveLine_;  // the line being assembled
    bool complete_ = false;
};

// A double quote with no comma on either side, other than the line's first and last
// character, becomes an apostrophe, so a quote inside a value cannot break the field split.
QByteArray RepairQuotes(QByteArrayView line);

// A line whose second character is "D".
bool IsDataLine(QByteArrayView line);

}  // namespace qomvar
