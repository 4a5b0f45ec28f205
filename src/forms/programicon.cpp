// SPDX-License-Identifier: MIT
#include "forms/programicon.h"

// The resource initialiser lives in this static library; referencing it keeps the linker from
// dropping the pictures.
static void InitFormsResources() {
    Q_INIT_RESOURCE(forms);
}

namespace qomvar {

QPixmap ProgramPicture() {
    InitFormsResources();
    return QPixmap(QStringLiteral(":/qomvar.png"));
}

QIcon ProgramIcon() {
    return QIcon(ProgramPicture());
}

}  // namespace qomvar
