// SPDX-License-Identifier: MIT
#pragma once
// The Edit menu's secret-record commands: unlock the secret entries, set the password.

#include <QObject>

#include "app/devices.h"

class QWidget;

namespace qomvar {

class Prompter;
struct Session;

class SecretCommands : public QObject {
    Q_OBJECT
  public:
    // main: the window the boxes and prompts belong to; devices: where the password check
    // comes from.
    SecretCommands(Session& session, Prompter& prompter, QWidget& main, DeviceLoader devices,
                   QObject* parent = nullptr);

    void Unlock();       // ｼｰｸﾚｯﾄ解除
    void SetPassword();  // ﾊﾟｽﾜｰﾄﾞ設定

    // Before the settings are written: a legacy plain password becomes its derived form.
    void PrepareForWrite();

  signals:
    // The secret entries have become visible: every list must show them.
    void Unlocked();

  private:
    Session& session_;
    Prompter& prompter_;
    QWidget& main_;
    DeviceLoader devices_;
};

}  // namespace qomvar
