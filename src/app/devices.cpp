// SPDX-License-Identifier: MIT
#include "app/devices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "widgets/prompter.h"

namespace qomvar {

namespace {

const char kEntry[] = "qomvar_device_functions";
const char kInterfaceEntry[] = "qomvar_device_interface";
// Longer than any tag of ours: a module's tag is read no further.
constexpr qsizetype kMaxInterfaceTag = 64;

QString CannotLoad(const QString& path, const QString& reason) {
    return QCoreApplication::translate(
               "Devices", "部品ファイルを読み込めません\n%1\n%2\nQOMVAR を入れ直して下さい")
        .arg(path, reason);
}

// The module's functions, or null with *error set. Only a module that gives this program's tag
// is called: the table of another build would not match ours.
const DeviceFunctions* LoadModule(const QString& path, QString* error) {
    // Asked to load a missing file, Qt tries other names and folders too and reports the last
    // of them, a file nobody installed; the one file we look for is named instead.
    if (!QFileInfo(path).isFile()) {
        *error = CannotLoad(path, QCoreApplication::translate("Devices", "ファイルがありません"));
        return nullptr;
    }
    // Never unloaded, not even when refused: ports and windows made by its code live until the
    // program ends, and a refused module's libraries may have registered types with Qt.
    QLibrary library(path);
    if (!library.load()) {
        *error = CannotLoad(path, library.errorString());
        return nullptr;
    }
    using InterfaceEntry = const char* (*)();
    const auto interfaceEntry = reinterpret_cast<InterfaceEntry>(library.resolve(kInterfaceEntry));
    const char* tag = interfaceEntry ? interfaceEntry() : nullptr;
    if (tag == nullptr) {
        *error = CannotLoad(
            path, QCoreApplication::translate("Devices", "部品の版が分かりません（本体 %1）")
                      .arg(DeviceInterface()));
        return nullptr;
    }
    const QString moduleTag = QString::fromLatin1(tag, qstrnlen(tag, kMaxInterfaceTag));
    if (moduleTag != DeviceInterface()) {
        *error = CannotLoad(
            path, QCoreApplication::translate("Devices", "部品の版が違います（部品 %1、本体 %2）")
                      .arg(moduleTag, DeviceInterface()));
        return nullptr;
    }
    using Entry = const DeviceFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kEntry));
    const DeviceFunctions* functions = entry ? entry() : nullptr;
    if (functions == nullptr) {
        *error = CannotLoad(path, library.errorString());
    }
    return functions;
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
    if (functions == nullptr && error != nullptr) {
        *error = reason.isEmpty()
                     ? QCoreApplication::translate("Devices", "部品ファイルを読み込めません")
                     : reason;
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
    auto loaded = std::make_shared<Loaded>();
    return [path, loaded](QString* error) -> const DeviceFunctions* {
        if (!loaded->tried) {
            loaded->tried = true;
            loaded->functions = LoadModule(path, &loaded->error);
        }
        if (loaded->functions == nullptr && error != nullptr) {
            *error = loaded->error;
        }
        return loaded->functions;
    };
}

QString DeviceInterface() {
    return QStringLiteral(QOMVAR_DEVICE_INTERFACE);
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
