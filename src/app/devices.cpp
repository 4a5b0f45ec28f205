/*
 * Puts off loading the device module until something needs it, and remembers how the attempt
 * ended. ModuleDeviceLoader makes a loader that resolves the module's entry function once;
 * LoadDevices and LoadDevicesOrSay call such a loader and see that a failure comes with a text.
 * DeferredPort stands in for a serial port: setting it up or opening it goes through Real, which
 * loads the module and builds the real port, while closing, reading and status queries never load
 * anything.
 */
#include "app/devices.h"

#include <QCoreApplication>
#include <QLibrary>

#include "platform/prompter.h"

namespace qomvar {

namespace {

// Must match the name of the extern "C" function in devicemodule.cpp. It is looked up at run time,
// so a rename on one side still compiles and fails only at the first use of a device.
const char kEntry[] = "qomvar_device_functions";

QString CannotLoad(const QString& path, const QString& reason) {
    // Both values go into one arg() call, so a path that contains "%2" is not filled in with the
    // reason.
    return QStringLiteral("部品ファイルを読み込めません\n%1\n%2").arg(path, reason);
}

class DeferredPort : public CommPort {
  public:
    DeferredPort(PortDevices devices, DeviceLoader loader)
        : devices_(std::move(devices)), loader_(std::move(loader)) {}

    void SetPortNumber(int port) override {
        // Kept here even when a real port exists, since PortNumber answers from this field and
        // Real passes it on to a port it builds later.
        port_ = port;
        if (real_) {
            real_->SetPortNumber(port);
        }
    }
    int PortNumber() const override { return port_; }
    // Without the module the settings cannot be checked: Open says what is missing.
    bool SetLineSettings(const QString& settings) override {
        CommPort* real = Real();
        return real == nullptr || real->SetLineSettings(settings);
    }
    void SetHandshaking(Handshaking h) override {
        if (CommPort* real = Real()) {
            real->SetHandshaking(h);
        }
    }
    bool Open(QString* error) override {
        CommPort* real = Real();
        if (real == nullptr) {
            if (error != nullptr) {
                *error = loadError_;
            }
            return false;
        }
        return real->Open(error);
    }
    void Close() override {
        // Closing a port that was never used must not load the module, so only an existing port is
        // told.
        if (real_) {
            real_->Close();
        }
    }
    bool IsOpen() const override { return real_ && real_->IsOpen(); }
    QByteArray ReadAll() override { return real_ ? real_->ReadAll() : QByteArray(); }
    bool Write(const QByteArray& data, QString* error) override {
        if (!real_) {
            if (error != nullptr) {
                *error = loadError_;
            }
            return false;
        }
        return real_->Write(data, error);
    }
    int OutBufferSize() const override { return real_ ? real_->OutBufferSize() : 0; }
    int OutBufferCount() const override { return real_ ? real_->OutBufferCount() : 0; }

  private:
    // Gives the real port, building it at the first call, or null. A non-empty loadError_ marks a
    // failed attempt and stops further ones; this relies on LoadDevices leaving a text whenever it
    // returns null.
    CommPort* Real() {
        if (real_ || !loadError_.isEmpty()) {
            return real_.get();
        }
        const DeviceFunctions* functions = LoadDevices(loader_, &loadError_);
        if (functions == nullptr) {
            return nullptr;
        }
        real_ = functions->makeSerialPort(devices_);
        real_->SetPortNumber(port_);
        // The signals are passed on by this object, so listeners can connect to it before any real
        // port exists.
        connect(real_.get(), &CommPort::DataReceived, this, &CommPort::DataReceived);
        connect(real_.get(), &CommPort::OutputDrained, this, &CommPort::OutputDrained);
        connect(real_.get(), &CommPort::Event, this, &CommPort::Event);
        return real_.get();
    }

    PortDevices devices_;
    DeviceLoader loader_;
    int port_ = 1;
    // Null until Real has succeeded; after that it is kept for the life of this object, also while
    // the port is closed.
    std::unique_ptr<CommPort> real_;
    QString loadError_;
};

}  // namespace

const DeviceFunctions* LoadDevices(const DeviceLoader& loader, QString* error) {
    QString reason;
    const DeviceFunctions* functions = loader ? loader(&reason) : nullptr;
    // A loader that is not set, or one that fails without a reason, still gets a general text, so
    // callers can show the error without checking it for emptiness.
    if (functions == nullptr && error != nullptr) {
        *error = reason.isEmpty() ? QStringLiteral("部品ファイルを読み込めません") : reason;
    }
    return functions;
}

const DeviceFunctions* LoadDevicesOrSay(const DeviceLoader& loader, Prompter& prompter,
                                        QWidget* parent, const QString& title) {
    QString error;
    const DeviceFunctions* functions = LoadDevices(loader, &error);
    if (functions == nullptr) {
        prompter.Message(parent, title, error, BoxIcon::Exclamation, BoxButtons::Ok);
    }
    return functions;
}

DeviceLoader ModuleDeviceLoader(const QString& path) {
    struct Loaded {
        bool tried = false;
        const DeviceFunctions* functions = nullptr;
        QString error;
    };
    // Shared, because a std::function may be copied: all copies of the loader then see the same
    // single attempt and its outcome.
    auto loaded = std::make_shared<Loaded>();
    return [path, loaded](QString* error) -> const DeviceFunctions* {
        if (!loaded->tried) {
            loaded->tried = true;
            // Never unloaded: ports and windows made by its code live until the program ends.
            QLibrary library(path);
            using Entry = const DeviceFunctions* (*)();
            if (!library.load()) {
                loaded->error = CannotLoad(path, library.errorString());
            } else if (const auto entry = reinterpret_cast<Entry>(library.resolve(kEntry))) {
                // The entry function may itself return null. The error then stays empty here and
                // LoadDevices puts in its general text.
                loaded->functions = entry();
            } else {
                loaded->error = CannotLoad(path, library.errorString());
            }
        }
        // Outside the first-call block, so that later calls report the stored reason as well.
        if (loaded->functions == nullptr && error != nullptr) {
            *error = loaded->error;
        }
        return loaded->functions;
    };
}

QString DeviceModulePath() {
    // applicationDirPath needs the application object to exist, so this cannot be called before it
    // is made.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" QOMVAR_DEVICE_MODULE);
}

std::unique_ptr<CommPort> DeferredSerialPort(PortDevices devices, DeviceLoader loader) {
    return std::make_unique<DeferredPort>(std::move(devices), std::move(loader));
}

}  // namespace qomvar
