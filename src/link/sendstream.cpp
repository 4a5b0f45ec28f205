// SPDX-License-Identifier: MIT
#include "link/sendstream.h"

#include "link/receiveassembler.h"
#include "phonebook/directoryfile.h"

namespace qomvar {

// tables is held by reference and a record is read only when its line is asked for, so tables must
// outlive this object and the indices must stay valid.
DirectorySend::DirectorySend(const RecordTables& tables, std::vector<int> records)
    : tables_(tables), records_(std::move(records)) {}

std::optional<QByteArray> DirectorySend::Next() {
    if (lastWasRecord_) {
        ++written_;
        lastWasRecord_ = false;
    }
    switch (step_) {
        case Step::Tag:
            step_ = Step::Title;
            return DirectoryTagLine();
        case Step::Title:
            step_ = Step::Records;
            return DirectoryTitleLine();
        case Step::Records:
            if (!stopped_ && nextRecord_ < records_.size()) {
                QByteArray line;
                AppendDirectoryLine(line, tables_.At(records_[nextRecord_++]));
                lastWasRecord_ = true;
                return line;
            }
            step_ = Step::Done;
            return QByteArray(1, kEndMarker);
        case Step::Done:
            break;
    }
    return std::nullopt;
}

QByteArray SendStreamBytes(const RecordTables& tables, const std::vector<int>& records) {
    DirectorySend send(tables, records);
    QByteArray out;
    while (const std::optional<QByteArray> text = send.Next()) {
        out += *text;
    }
    return out;
}

BlockSender::BlockSender(CommPort& port, QObject* parent) : QObject(parent), port_(port) {
    connect(&port_, &CommPort::OutputDrained, this, [this] {
        if (running_ && waiting_) {
            Pump();
        }
    });
}

void BlockSender::Start(Source source) {
    source_ = std::move(source);
    text_.clear();
    linkCarry_.clear();
    pos_ = 0;
    haveText_ = waiting_ = cancelled_ = sourceDone_ = false;
    running_ = true;
    Pump();
}

// Pump runs inside this call and goes on asking the source, so a DirectorySend behind it needs
// Stop() first; otherwise its remaining records would go out without waiting for drains.
void BlockSender::Cancel() {
    if (!running_) {
        return;
    }
    cancelled_ = true;
    Pump();
}

void BlockSender::Abort() {
    running_ = false;
    source_ = nullptr;
}

bool BlockSender::WriteNow(const QByteArray& bytes) {
    QString error;
    if (!port_.Write(bytes, &error)) {
        Finish(error.isEmpty() ? QStringLiteral("Write error") : error);
        return false;
    }
    waiting_ = true;
    return true;
}

void BlockSender::Finish(const QString& error) {
    running_ = false;
    source_ = nullptr;
    emit Finished(error);
}

void BlockSender::Pump() {
    if (pumping_) {
        return;
    }
    pumping_ = true;
    while (running_) {
        if (waiting_) {
            if (!cancelled_ && port_.OutBufferCount() > 0) {
                break;  // the next drain event continues
            }
            waiting_ = false;
        }
        if (haveText_) {
            if (text_.size() - pos_ > block_ + 1) {
                const QByteArray block = text_.mid(pos_, block_);
                pos_ += block_;
                if (!WriteNow(block)) {
                    break;
                }
                continue;
            }
            linkCarry_ = text_.mid(pos_);
            text_.clear();
            haveText_ = false;
            if (linkCarry_.contains(kEndMarker)) {
                const QByteArray tail = std::exchange(linkCarry_, {});
                if (!WriteNow(tail)) {
                    break;
                }
            }
            continue;
        }
        if (sourceDone_) {
            // After a cancel the rest went out without waiting between blocks; the end still
            // waits until it has left the buffer, as closing the port then would lose it.
            if (port_.OutBufferCount() > 0) {
                waiting_ = true;
                break;
            }
            Finish({});
            break;
        }
        std::optional<QByteArray> next = source_ ? source_() : std::nullopt;
        if (!next) {
            sourceDone_ = true;
            if (!linkCarry_.isEmpty()) {
                const QByteArray tail = std::exchange(linkCarry_, {});
                if (!WriteNow(tail)) {
                    break;
                }
            }
            continue;
        }
        SendLinkText(*next);
    }
    pumping_ = false;
}

void BlockSender::SendLinkText(const QByteArray& text) {
    text_ = std::exchange(linkCarry_, {}) + text;
    pos_ = 0;
    // Read anew for every text: the port may report a different size once open.
    block_ = std::max(1, port_.OutBufferSize());
    haveText_ = true;
}

}  // namespace qomvar
