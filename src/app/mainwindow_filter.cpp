// SPDX-License-Identifier: MIT
// The main window's filter row: the box that narrows the current view as the user types, and
// the choice of a mark and its value that narrows it too. The filter is a narrowing of
// whichever view shows (the full list, a kana row, search results): the views, their commands
// and undo fill their lists as ever, and every fill passes through it.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>

#include "app/entrylistview.h"
#include "app/mainwindow.h"
#include "phonebook/entryfilter.h"
#include "phonebook/sjis.h"

namespace qomvar {
namespace {

// Esc clears the box; Return and Down go on to the list, as they would from a search field.
// Reaching the box prepares the entries' folded texts, so that the first key answers at once.
class FilterKeys : public QObject {
  public:
    FilterKeys(QObject* parent, std::function<void()> clear, std::function<void()> toList,
               std::function<void()> prepare)
        : QObject(parent),
          clear_(std::move(clear)),
          toList_(std::move(toList)),
          prepare_(std::move(prepare)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            prepare_();
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                switch (key->key()) {
                    case Qt::Key_Escape:
                        clear_();
                        return true;
                    case Qt::Key_Return:
                    case Qt::Key_Enter:
                    case Qt::Key_Down:
                        toList_();
                        return true;
                    default:
                        break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> clear_;
    std::function<void()> toList_;
    std::function<void()> prepare_;
};

}  // namespace

void MainWindow::BuildFilterRow() {
    filter_ = std::make_unique<EntryFilter>(session_.directory);

    filterCaption_ = new QLabel(tr("絞込み"), central_);
    filterCaption_->setObjectName(QStringLiteral("FilterCaption"));
    filterBox_ = new QLineEdit(central_);
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    filterBox_->setToolTip(tr("名前・読み・電話・住所などに含む人だけを一覧します (Ctrl+F)"));
    filterCaption_->setBuddy(filterBox_);
    filterBox_->setAccessibleName(tr("絞込み"));
    filterBox_->installEventFilter(new FilterKeys(
        filterBox_, [this] { ClearFilter(); },
        [this] {
            entryList_->setFocus();
            if (session_.view.currentEntry < 0) {
                SelectFirstLine();
            }
        },
        [this] { filter_->Prepare(unnarrowed_); }));
    connect(filterBox_, &QLineEdit::textChanged, this, &MainWindow::ApplyFilter);

    markCaption_ = new QLabel(tr("しるし"), central_);
    markCaption_->setObjectName(QStringLiteral("MarkCaption"));
    markCombo_ = new QComboBox(central_);
    markCombo_->setObjectName(QStringLiteral("MarkCombo"));
    markCombo_->addItems({tr("全員"), tr("暑中見舞い"), tr("年賀状"), tr("お中元"), tr("お歳暮")});
    markCombo_->setToolTip(tr("しるしで一覧を絞り込みます"));
    markCaption_->setBuddy(markCombo_);
    markCombo_->setAccessibleName(tr("しるし"));
    markValueCombo_ = new QComboBox(central_);
    markValueCombo_->setObjectName(QStringLiteral("MarkValueCombo"));
    markValueCombo_->addItems({tr("○"), tr("×"), tr("△"), tr("未設定")});
    markValueCombo_->setAccessibleName(tr("しるしの値"));
    markValueCombo_->setEnabled(false);
    connect(markCombo_, &QComboBox::currentIndexChanged, this, [this](int mark) {
        markValueCombo_->setEnabled(mark > 0);
        ApplyFilter();
    });
    connect(markValueCombo_, &QComboBox::currentIndexChanged, this, &MainWindow::ApplyFilter);
    for (QWidget* w : std::initializer_list<QWidget*>{filterBox_, markCombo_}) {
        Control(Command::Lists, w);
    }

    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        if (filterBox_->isEnabled()) {
            filterBox_->setFocus(Qt::ShortcutFocusReason);
            filterBox_->selectAll();
        }
    });
}

FilterTerms MainWindow::CurrentFilterTerms() const {
    FilterTerms terms{filterBox_->text(), std::nullopt};
    // The marks choice's first item (全員) lets every entry through; the others are the marks.
    if (const int mark = markCombo_->currentIndex(); mark > 0) {
        static const std::array<QByteArray, 4> kStored = {sjis::Literal(u"○"), sjis::Literal(u"×"),
                                                          sjis::Literal(u"△"), QByteArray()};
        terms.mark = MarkCondition{kMarkFields.at(static_cast<std::size_t>(mark - 1)),
                                   kStored.at(static_cast<std::size_t>(
                                       std::clamp(markValueCombo_->currentIndex(), 0, 3)))};
    }
    return terms;
}

bool MainWindow::Filtering() const {
    return !CurrentFilterTerms().IsEmpty();
}

std::vector<int> MainWindow::Narrowed(const std::vector<int>& records) {
    const FilterTerms terms = CurrentFilterTerms();
    if (terms.IsEmpty()) {
        return records;
    }
    std::vector<int> narrowed = filter_->Narrow(records, terms);
    if (keptRecord_ >= 0) {
        // In the view's own order, among the entries that match.
        const auto kept = std::find(records.begin(), records.end(), keptRecord_);
        if (kept != records.end() &&
            std::find(narrowed.begin(), narrowed.end(), keptRecord_) == narrowed.end() &&
            keptRecord_ < session_.directory.Tables().Count() &&
            session_.directory.Tables().At(keptRecord_).IsLive()) {
            auto at = narrowed.begin();
            for (auto r = records.begin(); r != kept && at != narrowed.end(); ++r) {
                if (*r == *at) {
                    ++at;
                }
            }
            narrowed.insert(at, keptRecord_);
        }
    }
    return narrowed;
}

void MainWindow::ApplyFilter() {
    keptRecord_ = -1;
    if (!Can(Command::Lists) || !lineOf_) {
        return;
    }
    const int current = session_.view.currentEntry;
    FillList(std::vector<int>(unnarrowed_), lineOf_);
    if (const std::optional<int> row = current >= 0 ? listView_->RowOf(current) : std::nullopt) {
        listView_->Select({current}, current);  // the view scrolls to its current line
        session_.view.lastListPos = *row;
        SyncCurrentEntry();
    }
}

void MainWindow::ClearFilter() {
    {
        const QSignalBlocker box(filterBox_);
        const QSignalBlocker mark(markCombo_);
        filterBox_->clear();
        markCombo_->setCurrentIndex(0);
        markValueCombo_->setEnabled(false);
    }
    ApplyFilter();
    entryList_->setFocus();
}

void MainWindow::ResetFilterQuietly() {
    const QSignalBlocker box(filterBox_);
    const QSignalBlocker mark(markCombo_);
    filterBox_->clear();
    markCombo_->setCurrentIndex(0);
    markValueCombo_->setEnabled(false);
    keptRecord_ = -1;
}

}  // namespace qomvar
