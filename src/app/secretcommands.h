#pragma once
// The Edit menu's secret-record commands: unlock the secret entries, set the password.

class QWidget;

namespace qomvar {

class FormMain;
class Prompter;
struct Session;

class SecretCommands {
  public:
    SecretCommands(Session& session, Prompter& prompter, FormMain& main);

    void Unlock();       // ｼｰｸﾚｯﾄ解除
    void SetPassword();  // ﾊﾟｽﾜｰﾄﾞ設定

    // Before the settings are written: a legacy plain password becomes its derived form.
    void PrepareForWrite();

  private:
    Session& session_;
    Prompter& prompter_;
    FormMain& main_;
};

}  // namespace qomvar
