// SPDX-License-Identifier: MIT
#pragma once
// EntryDialog: the modal form in which one entry is typed (add) or viewed and changed
// (show/modify). It hands back what was registered or marked (Outcome) for its caller to store.

#include <QDialog>
#include <array>
#include <optional>
#include <utility>

#include "forms/entryboxes.h"
#include "forms/entrycontext.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qomvar {
class SjisByteLimit;
}

namespace qomvar {

class EntryDialog : public QDialog {
    Q_OBJECT
  public:
    EntryDialog(const EntryContext& ctx, QWidget* parent = nullptr);

    // What the closed form leaves to store; none when nothing is (closed unregistered with no
    // marks changed, or an add abandoned).
    const std::optional<EntryOutcome>& Outcome() const { return outcome_; }

    // Esc, 閉じる and the window's close: a form with a box changed since it opened asks
    // before it throws the change away.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The parts of the form, built in this order: the boxes with their captions, the command
    // buttons and the secret mark, the postal-code lookups.
    void BuildBoxes(const ScaleFactors& f);
    void BuildCommands(const ScaleFactors& f);
    void BuildPostalLookups(const ScaleFactors& f);
    // Show/modify: fills the boxes from the stored entry and says which show only their start.
    void ShowStoredEntry();

    // The six boxes in copy-buffer order: name, reading, telephone, postal code, address,
    // remarks.
    QString BoxText(int i) const;
    // Leaves a box that shows its field cut as it is: only 張付け replaces one.
    void SetBoxText(int i, const QString& text);
    // A cut box cannot be edited, so that its start is never stored over the whole field.
    void SetCut(int i, bool cut);

    // The boxes' texts and the secret mark now, to tell whether the user changed any.
    std::pair<std::array<QString, kEntryBoxCount>, bool> BoxState() const;
    void Register();
    // Tells why 登録 stored nothing, and where a box is to be corrected, puts the cursor there.
    void ShowProblem(const EntryProblem& problem);
    void OpenCheckList();
    void CopyAll();
    void PasteAll();

    // The postal-code lookups: 〒 → 住所 (AddressLookupButton, Return in the postal-code box) and
    // 住所 → 〒 (PostalCodeLookupButton).
    void LookUpAddress();
    void LookUpPostalCode();
    // Shows the hint while the postal-code box holds no postal code of either form.
    void UpdatePostalHint();
    // The row of items the user picks; -1 when cancelled.
    int ChooseOne(const QString& title, const QStringList& items);

    EntryContext ctx_;
    // The entry the boxes are laid over: the stored one (show/modify) or an empty one (add),
    // with the marks the check list confirmed.
    Record base_;
    std::optional<EntryOutcome> outcome_;
    QPlainTextEdit* nameBox_ = nullptr;
    QLineEdit* readingBox_ = nullptr;
    QCheckBox* secretCheck_ = nullptr;
    std::array<QWidget*, kEntryBoxCount> boxes_{};
    // In show/modify mode: the boxes' texts as the form opened with them, and the boxes that
    // show only the start of their field.
    ShownBoxes shown_;
    SjisByteLimit* readingLimit_ = nullptr;
    SjisByteLimit* postalCodeLimit_ = nullptr;
    QAction* postalCodeHint_ = nullptr;
    std::pair<std::array<QString, kEntryBoxCount>, bool> opened_;
};

}  // namespace qomvar
