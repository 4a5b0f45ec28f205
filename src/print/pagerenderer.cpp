// SPDX-License-Identifier: MIT
#include "print/pagerenderer.h"

#include <QPainter>
#include <QPrinter>

namespace qomvar {
namespace {

// Long enough to keep the timer's overhead small, short enough for a cancel click to be felt.
constexpr int kSliceMs = 40;

}  // namespace

PageRenderer::PageRenderer(QPrinter& printer, const PageSource& source, QObject* parent)
    : QObject(parent), printer_(printer), source_(source) {
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&next_, &QTimer::timeout, this, &PageRenderer::PaintSlice);
}

PageRenderer::~PageRenderer() {
    if (painter_ && painter_->isActive()) {
        printer_.abort();
        painter_->end();
    }
}

void PageRenderer::Start() {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        Finish(RenderResult::Failed);
        return;
    }
    PaintSlice();
}

void PageRenderer::Cancel() {
    cancelRequested_ = true;
}

void PageRenderer::PaintSlice() {
    if (finished_) {
        return;
    }
    const int total = source_.PageCount();
    QElapsedTimer slice;
    slice.start();
    while (done_ < total && !cancelRequested_ && slice.elapsed() < kSliceMs) {
        // begin() has already opened the first page, so three pages need two newPage() calls.
        if (done_ > 0 && !printer_.newPage()) {
            printer_.abort();
            painter_->end();
            Finish(RenderResult::Failed);
            return;
        }
        source_.PaintPage(*painter_, done_);
        ++done_;
    }
    if (cancelRequested_) {
        printer_.abort();
        painter_->end();
        Finish(RenderResult::Cancelled);
        return;
    }
    // With no pages the loop is skipped and the run ends here at once.
    if (done_ >= total) {
        Finish(painter_->end() ? RenderResult::Done : RenderResult::Failed);
        return;
    }
    // Started only after the report: a progress window that runs events while it updates
    // must not paint the next slice inside this one.
    emit Progress(done_, total);
    next_.start();
}

// State is set before the signals, so a slot that asks IsFinished() or Result() gets the final
// answer. A run that fits in one slice sends its only Progress from here.
void PageRenderer::Finish(RenderResult result) {
    finished_ = true;
    result_ = result;
    emit Progress(done_, source_.PageCount());
    emit Finished(result);
}

RenderResult RenderAllPages(QPrinter& printer, const PageSource& source) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return RenderResult::Failed;
    }
    for (int page = 0; page < source.PageCount(); ++page) {
        if (page > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            return RenderResult::Failed;
        }
        source.PaintPage(painter, page);
    }
    return painter.end() ? RenderResult::Done : RenderResult::Failed;
}

}  // namespace qomvar
