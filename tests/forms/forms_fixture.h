// SPDX-License-Identifier: MIT
#pragma once
// Shared state for the form tests: the record tables and the main window's entry state, as the
// main window would own them, what an entry form leaves stored into them as the main window
// stores it, and helpers to reach controls by name and act on modal dialogs.

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/entrycontext.h"
#include "forms/entrydialog.h"
#include "phonebook/sjis.h"

namespace qomvar::test {

class FormsTest : public testing::Test {
  protected:
    // An entry form's context: show/modify opens on entry currentEntry.
    EntryContext Ctx(EntryMode mode) {
        const bool shown =
            mode == EntryMode::Modify && currentEntry >= 0 && currentEntry < tables.Count();
        return {.entryMode = mode,
                .stored = shown ? tables.At(currentEntry) : Record{},
                .full = tables.IsFull(),
                .copyBuffer = copyBuffer,
                .prompter = prompter,
                .scale = {}};
    }

    // Stores what form left: an added entry in the next slot, which becomes the current one, a
    // changed entry in its own slot.
    void Apply(const EntryContext& ctx, const EntryDialog& form) {
        const std::optional<EntryOutcome>& outcome = form.Outcome();
        if (!outcome) {
            return;
        }
        changed = true;
        registered = outcome->registered;
        if (ctx.entryMode == EntryMode::Add) {
            const std::optional<int> slot = tables.Add(outcome->entry);
            ASSERT_TRUE(slot);
            currentEntry = *slot;
        } else {
            tables.At(currentEntry) = outcome->entry;
        }
    }

    template <class T>
    static T* Child(const QWidget& form, const char* name) {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types text key by key, as a keyboard or an input method's commit delivers it (QTest's
    // helpers take ASCII only).
    static void Type(QWidget* widget, const QString& text) {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, len));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                              text.mid(i, len));
            QApplication::sendEvent(widget, &release);
            i += len;
        }
    }

    // Acts on the modal dialog of type D that the next blocking call opens, from inside its own
    // event loop; fails the test if no such dialog is open then.
    template <class D>
    static void WhenModal(std::function<void(D*)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "expected modal dialog did not open";
                return;
            }
            act(dialog);
        });
    }

    RecordTables tables;
    int currentEntry = -1;
    bool registered = false;  // the last form applied registered its entry
    bool changed = false;
    EntryCopyBuffer copyBuffer;
    FakePrompter prompter;
};

}  // namespace qomvar::test
