// The main window's commands that open the entry and search forms.
#include "app/formmain.h"

namespace qomvar {

void FormMain::Add() {
    if (Busy()) {
        return;
    }
}

void FormMain::ShowModify() {
    if (Busy()) {
        return;
    }
}

void FormMain::Search() {
    if (Busy()) {
        return;
    }
}

void FormMain::RunSearchAgain() {
    FullList();
}

}  // namespace qomvar
