// SPDX-License-Identifier: MIT
#pragma once
// Paints the pages of a layout onto a printer a slice at a time, so the event loop keeps
// running (a progress window, its cancel button) while hundreds of pages are drawn.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

class QPainter;
class QPrinter;

namespace qomvar {

// A layout that knows its pages; every page is painted on its own, in device pixels.
class PageSource {
  public:
    virtual ~PageSource() = default;
    virtual int PageCount() const = 0;
    virtual void PaintPage(QPainter& painter, int page) const = 0;
};

enum class [[nodiscard]] RenderResult{Done, Cancelled, Failed};

class PageRenderer : public QObject {
    Q_OBJECT
  public:
    // printer must be set up (page size, output) and outlive the renderer.
    PageRenderer(QPrinter& printer, const PageSource& source, QObject* parent = nullptr);
    ~PageRenderer() override;

    // Opens the printer and paints the first slice of pages; the rest follow on a zero-delay
    // timer. A printer that cannot be opened ends the run at once as Failed.
    void Start();
    // Stops before the next page; the print job is aborted.
    void Cancel();

    bool IsFinished() const { return finished_; }
    RenderResult Result() const { return result_; }

  signals:
    void Progress(int done, int total);
    void Finished(qomvar::RenderResult result);

  private:
    void PaintSlice();
    void Finish(RenderResult result);

    QPrinter& printer_;
    const PageSource& source_;
    std::unique_ptr<QPainter> painter_;
    QTimer next_;
    int done_ = 0;
    bool cancelRequested_ = false;
    bool finished_ = false;
    RenderResult result_ = RenderResult::Done;
};

// Every page at once, without returning to the event loop (benchmarks, small runs).
RenderResult RenderAllPages(QPrinter& printer, const PageSource& source);

}  // namespace qomvar
