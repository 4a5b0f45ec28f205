// SPDX-License-Identifier: MIT
#pragma once
// The program's 32 x 32 icon, compiled into the forms library; the main window uses it too.

#include <QIcon>
#include <QPixmap>

namespace qomvar {

QPixmap ProgramPicture();
QIcon ProgramIcon();

}  // namespace qomvar
