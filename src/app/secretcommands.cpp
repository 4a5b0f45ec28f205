// SPDX-License-Identifier: MIT
#include "app/secretcommands.h"

#include <QCoreApplication>

#include "app/session.h"
#include "os/secretwipe.h"
#include "widgets/prompter.h"

namespace qomvar {
namespace {
QString UnlockTitle() {
    return QCoreApplication::translate("qomvar::SecretCommands", "シークレット解除");
}

QString SetTitle() {
    return QCoreApplication::translate("qomvar::SecretCommands", "パスワード設定");
}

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
        prompter_.Message(&main_, UnlockTitle(), tr("パスワードは未設定です"), BoxIcon::Information,
                          BoxButtons::Ok);
        return;
    }
    if (session_.secret.visible) {
        return;
    }
    const DeviceFunctions* devices = LoadDevicesOrSay(devices_, prompter_, &main_, UnlockTitle());
    if (devices == nullptr) {
        return;
    }
    QString typed =
        prompter_.Prompt(&main_, UnlockTitle(),
                         tr("シークレット機能を解除します\r\nパスワードを入力してください"), true);
    if (typed.isEmpty()) {
        return;
    }
    const bool match = devices->matchesCheckValue(typed, check, {});
    Wipe(typed);
    if (!match) {
        prompter_.Beep();
        prompter_.Message(&main_, UnlockTitle(), tr("パスワードが違います"), BoxIcon::Exclamation,
                          BoxButtons::Ok);
        return;
    }
    prompter_.Message(&main_, UnlockTitle(), tr("シークレットを解除しました"), BoxIcon::None,
                      BoxButtons::Ok);
    session_.secret.visible = true;
    emit Unlocked();
}

void SecretCommands::SetPassword() {
    const DeviceFunctions* devices = LoadDevicesOrSay(devices_, prompter_, &main_, SetTitle());
    if (devices == nullptr) {
        return;
    }
    if (!session_.settings.right.isEmpty()) {
        QString current =
            prompter_.Prompt(&main_, SetTitle(), tr("現在のパスワードを入力してください"), true);
        if (current.isEmpty()) {
            return;
        }
        const bool match = devices->matchesCheckValue(current, session_.settings.right, {});
        Wipe(current);
        if (!match) {
            prompter_.Beep();
            prompter_.Message(&main_, SetTitle(), tr("パスワードが違います"), BoxIcon::Exclamation,
                              BoxButtons::Ok);
            return;
        }
    }
    QString first =
        prompter_.Prompt(&main_, SetTitle(), tr("新しいパスワードを入力してください"), true);
    if (first.isEmpty()) {
        prompter_.Beep();
        prompter_.Message(&main_, SetTitle(), tr("パスワードは設定されませんでした"), BoxIcon::None,
                          BoxButtons::Ok);
        return;
    }
    QString second =
        prompter_.Prompt(&main_, SetTitle(), tr("もう一度パスワードを入力してください"), true);
    if (second != first) {
        Wipe(first);
        Wipe(second);
        prompter_.Beep();
        prompter_.Message(
            &main_, SetTitle(),
            tr("１度目と２度目のパスワードが違います\nパスワードは設定されませんでした"),
            BoxIcon::None, BoxButtons::Ok);
        return;
    }
    Wipe(second);
    prompter_.Message(&main_, SetTitle(),
                      tr("パスワードは設定されました\nパスワードを忘れないでください"),
                      BoxIcon::None, BoxButtons::Ok);
    session_.settings.right = devices->deriveCheckValue(first, {});
    Wipe(first);
}

void SecretCommands::PrepareForWrite() {
    // Empty means no password to Unlock and SetPassword, so it has to stay empty.
    if (session_.settings.right.isEmpty()) {
        return;
    }
    // Without the module a legacy value is written as it was read: nothing is lost.
    if (const DeviceFunctions* devices = LoadDevices(devices_, nullptr)) {
        session_.settings.right = devices->storableCheckValue(session_.settings.right);
    }
}

}  // namespace qomvar
