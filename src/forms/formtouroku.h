#pragma once
// FormTouroku: the modal form in which one entry is typed (add) or viewed and changed
// (show/modify). Works straight on the record tables; leaves EntryConfirmed, CurrentRecord and
// the changed flag behind for the main window.

#include <QDialog>
#include <array>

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

class FormTouroku : public QDialog {
    Q_OBJECT
  public:
    FormTouroku(EntryContext& ctx, QWidget* parent = nullptr);

    // A box shows at most this many bytes of its field (between characters): more than anyone
    // types and less than a one-line box holds, while laying out a field of megabytes from a
    // file would stall the window.
    static constexpr qsizetype kMaxBoxBytes = 16 * 1024;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The six boxes in copy-buffer order: name, reading, telephone, postal code, address,
    // remarks.
    QString BoxText(int i) const;
    // Leaves a box that shows its field cut as it is: only 張付け replaces one.
    void SetBoxText(int i, const QString& text);
    // Shows box i's field as stored, cut to kMaxBoxBytes; true when it was cut.
    bool ShowField(int i, const QByteArray& stored);
    // A cut box cannot be edited, so that its start is never stored over the whole field.
    void SetCut(int i, bool cut);

    void Register();
    void CloseWithoutRegistering();
    void OpenCheckList();
    void CopyAll();
    void PasteAll();

    // The postal-code lookups: 〒 → 住所 (JyuushoKensakuBotn, Return in the postal-code box) and
    // 住所 → 〒 (YuubinKensakuBotn).
    void LookUpAddress();
    void LookUpPostalCode();
    // Shows the hint while the postal-code box holds no postal code of either form.
    void UpdatePostalHint();
    // The row of items the user picks; -1 when cancelled.
    int ChooseOne(const QString& title, const QStringList& items);

    EntryContext& ctx_;
    QPlainTextEdit* textKojinMei_ = nullptr;
    QLineEdit* textKojinYomi_ = nullptr;
    QCheckBox* chkSecret_ = nullptr;
    std::array<QWidget*, 6> boxes_{};
    // In show/modify mode: the bytes each box was filled from (the edit form with LF line
    // breaks), the boxes' texts and the secret mark as the form opened with them.
    std::array<QByteArray, 6> shownBytes_{};
    std::array<QString, 6> shownTexts_{};
    bool shownSecret_ = false;
    // The boxes that show only the start of their field.
    std::array<bool, 6> cut_{};
    SjisByteLimit* yomiLimit_ = nullptr;
    SjisByteLimit* yuubinLimit_ = nullptr;
    QAction* yuubinHint_ = nullptr;
    // In add mode: the check list was confirmed during this add, so the marks it wrote into the
    // new entry's slot belong to the entry.
    bool marksConfirmed_ = false;
};

}  // namespace qomvar
