// SPDX-License-Identifier: MIT
#include "link/receiveassembler.h"

#include "phonebook/sjis.h"

namespace qomvar {
namespace {

bool IsDropped(char c) {
    return c == 0x1E || c == 0x0C || c == '\r';
}

bool IsSpecial(char c) {
    return IsDropped(c) || c == '\n' || c == kEndMarker;
}

bool IsLead(char c) {
    return sjis::IsLeadByte(static_cast<unsigned char>(c));
}

// True when the last byte of buf, read in character steps from its start, is a lead byte
// without its trail byte. A byte outside the lead range always ends a character, so only the
// run of lead-range bytes at the end matters: they pair up, and an odd run leaves one alone.
bool EndsInLoneLead(QByteArrayView buf) {
    qsizetype run = 0;
    while (run < buf.size() && IsLead(buf[buf.size() - 1 - run])) {
        ++run;
    }
    return run % 2 == 1;
}

}  // namespace

void ReceiveAssembler::Reset() {
    linkCarry_.clear();
    receiveLine_.clear();
    complete_ = false;
    damaged_ = false;
    fileSize_ = 0;
}

QByteArray RepairQuotes(QByteArrayView line) {
    QByteArray out = line.toByteArray();
    qsizetype prev = -1;
    qsizetype cur = 0;
    while (cur < line.size()) {
        const qsizetype next = cur + (cur + 1 < line.size() && IsLead(line[cur]) ? 2 : 1);
        // A comma is a single byte, so the neighbour is a comma when its byte is one and it
        // is not the trail byte of the character before.
        const bool commaLeft = prev >= 0 && cur == prev + 1 && line[prev] == ',';
        if (prev >= 0 && next < line.size() && line[cur] == '"' && !commaLeft &&
            line[next] != ',') {
            out[cur] = '\'';
        }
        prev = cur;
        cur = next;
    }
    return out;
}

bool IsDataLine(QByteArrayView line) {
    if (line.isEmpty()) {
        return false;
    }
    const qsizetype second = sjis::CharBytes(line, 0);
    return second < line.size() && line[second] == 'D';
}

ReceiveAssembler::Output ReceiveAssembler::Feed(QByteArrayView chunk) {
    Output out;
    if (complete_ || damaged_) {
        return out;
    }
    QByteArray joined;
    QByteArrayView buf = chunk;
    if (!linkCarry_.isEmpty()) {
        joined = linkCarry_ + chunk.toByteArray();
        linkCarry_.clear();
        buf = joined;
    }

    // A lead byte at the very end waits for its trail byte.
    qsizetype end = buf.size();
    if (EndsInLoneLead(buf)) {
        end = buf.size() - 1;
        linkCarry_ = buf.sliced(end).toByteArray();
    }

    // Stops at the bound before the line grows past it, so memory stays bounded too.
    auto fits = [&](qsizetype more) {
        if (fileSize_ + receiveLine_.size() + more <= maxBytes_) {
            return true;
        }
        damaged_ = true;
        out.damaged = true;
        receiveLine_.clear();
        linkCarry_.clear();
        return false;
    };
    auto finishLine = [&] {
        if (!receiveLine_.isEmpty()) {
            if (!fits(2)) {
                return;
            }
            const QByteArray repaired = RepairQuotes(receiveLine_);
            if (out.fileBytes.isEmpty()) {
                out.fileBytes.reserve(buf.size() + receiveLine_.size() + 2);
            }
            out.fileBytes += repaired;
            out.fileBytes += "\r\n";
            fileSize_ += repaired.size() + 2;
            if (IsDataLine(repaired)) {
                ++out.dataLines;
            }
            receiveLine_.clear();
        }
    };

    qsizetype run = 0;  // start of the ordinary bytes not yet appended to the line
    for (qsizetype i = 0; i < end; ++i) {
        const char c = buf[i];
        if (!IsSpecial(c)) {
            continue;
        }
        if (c == kEndMarker && !(receiveLine_.isEmpty() && run == i)) {
            continue;  // inside a line it is an ordinary byte
        }
        if (!fits(i - run)) {
            return out;
        }
        receiveLine_.append(buf.sliced(run, i - run));
        run = i + 1;
        if (c == '\n') {
            finishLine();
            if (damaged_) {
                return out;
            }
        } else if (c == kEndMarker) {
            complete_ = true;
            out.complete = true;
            receiveLine_.clear();
            linkCarry_.clear();
            return out;
        }
    }
    if (fits(end - run)) {
        receiveLine_.append(buf.sliced(run, end - run));
    }
    return out;
}

}  // namespace qomvar
