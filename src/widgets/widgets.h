// SPDX-License-Identifier: MIT
#pragma once
// What every window of the program shares: its place on the screen, the raised border along
// its edges, the colours of the forms and the fonts.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qomvar {

// Background of every form of the program, and the grey of its lines and lower edges.
inline const QColor kFormGrey(192, 192, 192);
inline const QColor kShadowGrey(128, 128, 128);

// A straight horizontal or vertical line drawn as a thin filled widget; clicks pass through it.
class LineControl : public QWidget {
  public:
    LineControl(QWidget* parent, const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

// Moves a top-level window to the centre of its whole screen (not only the part panels leave
// free), shifted by the offset in pixels.
void CentreOnScreen(QWidget* window, QPoint offset = {});

// Moves a window so that its centre is that of the other window's frame.
void CentreOver(QWidget* window, const QWidget& other);

// Draws the raised border along the client edges of a window of its final size: white top and
// left lines one pixel wide, grey bottom and right lines greyWidthPixels wide. The lines are
// named name0..name3, in the order top, left, bottom, right.
void AddRaisedBorder(QWidget* window, const QString& name, int greyWidthPixels);

// Tab in form reaches each group of options (radio buttons sharing a parent) at its checked one,
// the arrows choosing within the group; a group with none checked is reached at each option.
// Call once the options exist.
void TabOntoCheckedOptions(QWidget* form);

// Font families, the first one installed wins: the IPA fonts, else the Windows ones.
QStringList FixedPitchFamilies();
QStringList ProportionalFamilies();

// The font in a fixed-pitch family, in which a full-width character takes two half-width
// cells; its size and the rest are kept.
QFont FixedPitchFont(const QFont& base);
// The font in a proportional family, its size and the rest kept.
QFont ProportionalFont(const QFont& base);

// Stand-ins for the fonts the windows were drawn with: the program's own font, which the scale
// factors were measured in, and a fixed-pitch one of the same size.
QFont SystemFont();
QFont FixedSysFont();

// The wait pointer over the program's windows while it lives. Where none of them is on the
// screen yet (a file named at start-up is read before the first paint) there is no pointer to
// change, and the pointer theme is not loaded for it.
class WaitPointer {
  public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

  private:
    bool set_ = false;
};

}  // namespace qomvar
