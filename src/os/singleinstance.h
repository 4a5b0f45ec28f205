// SPDX-License-Identifier: MIT
#pragma once
// Finding other running copies of the program and bringing one to the front: each copy
// publishes a local-socket endpoint in one per-user folder, and a starting copy asks each of
// them for its main window's title.
//
// The first copy's endpoint has a fixed name and is the lock: whoever manages to listen on it
// is the first copy, and copies that fail to listen ask the one that did, so of copies started
// at the same instant exactly one goes on. Copies started beside it after the user's Yes
// publish endpoints of their own names.
//
// A request is one line "QOMVAR-FIND " + Base64(UTF-8 title); the answer is "SAME" (that copy
// has raised its window) or "OTHER", one line. The line "QOMVAR-RAISE" asks a copy to raise
// its window whatever its title; it answers "SAME". An endpoint nobody listens on any more is a
// crashed copy's and is removed by the next search.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QWidget;

namespace qomvar {

class LocalListener;

// The folder where this user's copies publish their endpoints: "qomvar" in the runtime folder
// that XDG_RUNTIME_DIR names, else "qomvar-UID" in the temporary folder. A folder is used only
// when it is a real folder of ours closed to everyone else (mode 0700; a missing one is created
// so); otherwise another user could plant an endpoint there, and the result is empty.
QString DefaultEndpointDir();

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // endpointDir: where running copies publish their endpoints; empty = DefaultEndpointDir().
    // Tests pass a temporary folder. A folder that is not private to this user is not used:
    // then no copy is found and none can be published, and the program starts anyway.
    explicit SingleInstance(QString endpointDir = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the first copy's endpoint, atomically. True: this copy is the first and from now
    // on answers later copies with title() and raise() (raise may come before its window
    // exists). False: another copy holds it (FindRunning asks that one too), or no endpoint
    // can be made. A first endpoint left by a crashed copy is taken over.
    bool Claim(std::function<QString()> title, std::function<void()> raise);

    enum class Found { None, SameTitle, OtherTitle };
    // Asks every other running copy for its main window's title. A copy whose title equals
    // `title` exactly is asked to raise its window and SameTitle is returned; else OtherTitle
    // if any copy runs; else None. Endpoints of crashed copies are cleaned up and never block.
    // Bounded: never waits more than about a second in total. A copy that takes the question
    // but does not answer in time counts as running (OtherTitle).
    Found FindRunning(const QString& title);
    // As FindRunning, but every running copy is asked to raise its window, whatever it shows:
    // SameTitle when one did, None when no copy runs.
    Found RaiseRunning();
    // Makes this copy findable (a copy that holds the first endpoint already is); answers with
    // title() and calls raise() when a later copy asks. False when the endpoint cannot be
    // created (the folder is not writable, say).
    bool Listen(std::function<QString()> title, std::function<void()> raise);

    bool IsFirst() const { return first_; }

  signals:
    // One of the copies asked by FindRunning has answered or turned out to be gone.
    void ProbeSettled(QPrivateSignal);

  private:
    // Listens on the first copy's endpoint at path, the way this system allows it atomically.
    bool ClaimFirst(const QString& path);
    Found AskRunning(const QByteArray& request);
    bool ListenOn(const QString& path);
    void Serve();

    QString endpointDir_;   // empty: none usable
    QString endpointPath_;  // ours, once listening
    bool first_ = false;
    std::unique_ptr<LocalListener> listener_;
    std::unique_ptr<QLockFile> firstLock_;  // where the endpoint cannot be the lock itself
    std::function<QString()> title_;
    std::function<void()> raise_;
};

// What a raise callback does with the main window: un-minimise, show, raise and activate it.
// Nothing while there is no window yet.
void BringToFront(QWidget* window);

}  // namespace qomvar
