// SPDX-License-Identifier: MIT
#pragma once
// A source of timer ticks for state machines that count time in ticks. The product uses a
// QTimer; tests step a manual source so no test depends on the clock.

#include <QObject>
#include <QTimer>

namespace qomvar {

class TickSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~TickSource() override = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;

  signals:
    void Tick();
};

// Ticks every intervalMs milliseconds while running.
class TimerTickSource final : public TickSource {
    Q_OBJECT
  public:
    explicit TimerTickSource(int intervalMs, QObject* parent = nullptr);

    void Start() override;
    void Stop() override;
    bool IsRunning() const override;

  private:
    QTimer timer_;
};

}  // namespace qomvar
