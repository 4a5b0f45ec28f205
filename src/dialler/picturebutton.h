// SPDX-License-Identifier: MIT
#pragma once
// A picture that acts as a button: it shows its pressed face while the mouse button (or Space)
// is down and its released face again when it comes up, and reports the release. Return and
// Enter press it at once.

#include <QPixmap>
#include <QWidget>

namespace qomvar {

class PictureButton : public QWidget {
    Q_OBJECT
  public:
    PictureButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent = nullptr);

    bool IsPressed() const { return pressed_; }
    // The face currently shown.
    const QPixmap& Face() const { return pressed_ ? pressedFace_ : releasedFace_; }

    QSize sizeHint() const override;

  signals:
    // The left mouse button or Space came up after going down on the picture, or Return.
    void Released();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap releasedFace_;
    QPixmap pressedFace_;
    bool pressed_ = false;
};

// The faces of the two telephone buttons, drawn by the program: a telephone, and a telephone
// with the carrier mark.
QPixmap TelephoneFace(bool carrier, bool pressed, qreal devicePixelRatio = 1.0);

// PhonePicture dials the number unchanged, CarrierPicture with the carrier prefix.
PictureButton* MakeImageTel(QWidget* parent);
PictureButton* MakeCarrierPicture(QWidget* parent);

}  // namespace qomvar
