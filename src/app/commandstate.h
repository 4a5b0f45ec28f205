// SPDX-License-Identifier: MIT
#pragma once
// Which of the main window's commands can run now. This is the one place that decides it: the
// window enables its menu items, buttons and keys from the answer whenever what it depends on
// changes, and the few ways in that stay open while a command must not run (a file dropped, a
// queued call, a direct call) ask the same question.

namespace qomvar {

// The commands, grouped as they are switched on and off together.
enum class Command {
    Files,  // 新規作成 … 終了 of the ﾌｧｲﾙ menu, the Open button, a dropped file
    RecentFiles,  // 最近使ったファイル
    Undo,         // 元に戻す
    Redo,         // やり直し
    Add,          // 追加登録 and 追加
    Show,         // 表示/変更, 表示 and the two telephone buttons: the entry the user is on
    Delete,       // 削除: the selected entries
    Search,       // 検索
    Lists,        // 個人ﾘｽﾄ, 全ﾘｽﾄ and the kana tabs
    ConvertTel,   // the two TEL conversions
    Unlock,       // ｼｰｸﾚｯﾄ解除
    SetPassword,  // ﾊﾟｽﾜｰﾄﾞ設定
    Link,         // the organiser's transfers and DB-Z通信条件
    DialSetup,    // MODEM設定
    Help,         // ヘルプ目次 and ...について
};

// What the commands depend on.
struct CommandInputs {
    bool idle = true;             // no transfer runs and no dialling window is open
    bool onSelectedLine = false;  // the line the user is on is selected
    bool anySelected = false;
    bool anyEntries = false;  // the directory holds entries (deleted ones count until a save)
    bool canUndo = false;
    bool canRedo = false;
    bool anyRecentFile = false;
    bool secretsUnlocked = false;  // secret entries are shown and a password is set
};

constexpr bool CanRun(Command command, const CommandInputs& in) {
    // While a transfer or a dial runs, its own window is the only way on.
    if (!in.idle) {
        return false;
    }
    switch (command) {
        case Command::RecentFiles:
            return in.anyRecentFile;
        case Command::Undo:
            return in.canUndo;
        case Command::Redo:
            return in.canRedo;
        case Command::Show:
            return in.onSelectedLine;
        case Command::Delete:
            return in.anySelected;
        case Command::ConvertTel:
            return in.anyEntries;
        case Command::Unlock:
            return !in.secretsUnlocked;
        default:
            return true;
    }
}

}  // namespace qomvar
