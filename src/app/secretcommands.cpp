// SPDX-License-Identifier: MIT
#include "app/secretcommands.h"

#include "app/session.h"
#include "os/secretwipe.h"
#include "widgets/prompter.h"

namespace qomvar {
namespace {
const QString kUnlockTitle = QStringLiteral("シークレット解除");
const QString kSetTitle = QStringLiteral("パスワード設定");

// Typed passwords are wiped, with every copy sharing their buffer, as soon as they have been
// checked.
void Wipe(QString& text) {
    WipeText(text);
}
}  // namespace

SecretCommands::SecretCommands(Session& session, Prompter& prompter, QWidget& main,
                               DeviceLoader devices, QObject* parent)
    : QObject(parent),
      session_(session),
      prompter_(prompter),
      main_(main),
      devices_(std::move(devices)) {}

void SecretCommands::Unlock() {
    const QByteArray& check = session_.settings.right;
    if (check.isEmpty()) {
        prompter_.Beep();
        prompter_.Message(&main_, kUnlockTitle, QStringLiteral("パスワードは未設定です"),
                          BoxIcon::Information, BoxButtons::Ok);
        return;
    }
    if (session_.secret.visible) {
        return;
    }
    const DeviceFunctions* devices = LoadDevicesOrSay(devices_, prompter_, &main_, kUnlockTitle);
    if (devices == nullptr) {
        return;
    }
    QString typed = prompter_.Prompt(
        &main_, kUnlockTitle,
        QStringLiteral("シークレット機能を解除します\r\nパスワードを入力してください"), true);
    if (typed.isEmpty()) {
        return;
    }
    const bool match = devices->matchesCheckValue(typed, check, {});
    Wipe(typed);
    if (!match) {
        prompter_.Beep();
        prompter_.Message(&main_, kUnlockTitle, QStringLiteral("パスワードが違います"),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    prompter_.Message(&main_, kUnlockTitle, QStringLiteral("シークレットを解除しました"),
                      BoxIcon::None, BoxButtons::Ok);
    session_.secret.visible = true;
    emit Unlocked();
}

void SecretCommands::SetPassword() {
    const DeviceFunctions* devices = LoadDevicesOrSay(devices_, prompter_, &main_, kSetTitle);
    if (devices == nullptr) {
        return;
    }
    if (!session_.settings.right.isEmpty()) {
        QString current = prompter_.Prompt(
            &main_, kSetTitle, QStringLiteral("現在のパスワードを入力してください"), true);
        if (current.isEmpty()) {
            return;
        }
        const bool match = devices->matchesCheckValue(current, session_.settings.right, {});
        Wipe(current);
        if (!match) {
            prompter_.Beep();
            prompter_.Message(&main_, kSetTitle, QStringLiteral("パスワードが違います"),
                              BoxIcon::Exclamation, BoxButtons::Ok);
            return;
        }
    }
    QString first = prompter_.Prompt(&main_, kSetTitle,
                                     QStringLiteral("新しいパスワードを入力してください"), true);
    if (first.isEmpty()) {
        prompter_.Beep();
        prompter_.Message(&main_, kSetTitle, QStringLiteral("パスワードは設定されませんでした"),
                          BoxIcon::None, BoxButtons::Ok);
        return;
    }
    QString second = prompter_.Prompt(&main_, kSetTitle,
                                      QStringLiteral("もう一度パスワードを入力してください"), true);
    if (second != first) {
        Wipe(first);
        Wipe(second);
        prompter_.Beep();
        prompter_.Message(
            &main_, kSetTitle,
            QStringLiteral(
                "１度目と２度目のパスワードが違います\nパスワードは設定されませんでした"),
            BoxIcon::None, BoxButtons::Ok);
        return;
    }
    Wipe(second);
    prompter_.Message(&main_, kSetTitle,
                      QStringLiteral("パスワードは設定されました\nパスワードを忘れないでください"),
                      BoxIcon::None, BoxButtons::Ok);
    session_.settings.right = devices->deriveCheckValue(first, {});
    Wipe(first);
}

void SecretCommands::PrepareForWrite() {
    if (session_.settings.right.isEmpty()) {
        return;
    }
    // Without the module a legacy value is written as it was read: nothing is lost.
    if (const DeviceFunctions* devices = LoadDevices(devices_, nullptr)) {
        session_.settings.right = devices->storableCheckValue(session_.settings.right);
    }
}

}  // namespace qomvar
