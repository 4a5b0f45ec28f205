// SPDX-License-Identifier: MIT
#include "dialler/picturebutton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "widgets/accessibleroles.h"

namespace qomvar {
namespace {

constexpr int kFaceSize = 32;

// Lines sit half a pixel inside the rectangle so that a pen of width 1 fills whole pixels: the top
// edge at y 0.5 covers 0 to 1. Swapping light and dark makes the face look sunken.
void DrawBevel(QPainter& p, const QRectF& r, bool pressed) {
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(r);
    p.setPen(QPen(pressed ? dark : light, 1));
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.topRight() + QPointF(-0.5, 0.5));
    p.drawLine(r.topLeft() + QPointF(0.5, 0.5), r.bottomLeft() + QPointF(0.5, -0.5));
    p.setPen(QPen(pressed ? light : dark, 1));
    p.drawLine(r.bottomLeft() + QPointF(0.5, -0.5), r.bottomRight() + QPointF(-0.5, -0.5));
    p.drawLine(r.topRight() + QPointF(-0.5, 0.5), r.bottomRight() + QPointF(-0.5, -0.5));
}

void DrawTelephone(QPainter& p, const QColor& body) {
    // Base with a dial, under a handset lying in its cradle.
    QPainterPath base;
    base.moveTo(7, 27);
    base.lineTo(10, 15);
    base.lineTo(22, 15);
    base.lineTo(25, 27);
    base.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(body);
    p.drawPath(base);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 21), 3.5, 3.5);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 21), 1, 1);

    QPainterPath handset;
    handset.moveTo(4, 13);
    handset.cubicTo(4, 6, 28, 6, 28, 13);
    handset.lineTo(24, 14);
    handset.lineTo(22, 11);
    handset.cubicTo(19, 9.5, 13, 9.5, 10, 11);
    handset.lineTo(8, 14);
    handset.closeSubpath();
    // The dial's hub left the brush black, so the body colour is set again; the black outline pen
    // still applies.
    p.setBrush(body);
    p.drawPath(handset);
}

}  // namespace

PictureButton::PictureButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent)
    : QWidget(parent), releasedFace_(released), pressedFace_(pressed) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab as any button is, and told to screen readers as one.
    setFocusPolicy(Qt::StrongFocus);
    MarkAsButton(this);
}

QSize PictureButton::sizeHint() const {
    // Logical size, not pixels: a 64-pixel face with ratio 2 gives 32.
    return releasedFace_.deviceIndependentSize().toSize();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = true;
    update();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even if the pointer has left it.
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    update();
    // Emitted last, so a slot already finds the button released.
    emit Released();
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        return;
    }
    switch (event->key()) {
        case Qt::Key_Space:
            pressed_ = true;
            update();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit Released();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PictureButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !pressed_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    pressed_ = false;
    update();
    emit Released();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    // Space held while the focus leaves presses nothing.
    pressed_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Faded while there is nothing to dial.
    if (!isEnabled()) {
        p.setOpacity(0.4);
    }
    p.drawPixmap(0, 0, Face());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

QPixmap TelephoneFace(bool carrier, bool pressed, qreal devicePixelRatio) {
    QPixmap face(QSize(kFaceSize, kFaceSize) * devicePixelRatio);
    // Must precede the painter, so that drawing uses 0 to 32 coordinates at any ratio.
    face.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are uninitialised.
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBevel(p, QRectF(0, 0, kFaceSize, kFaceSize), pressed);
    // The pressed face sinks by one pixel, as a pushed key does.
    if (pressed) {
        p.translate(1, 1);
    }
    DrawTelephone(p, carrier ? QColor(0, 128, 64) : QColor(200, 32, 32));
    if (carrier) {
        // The carrier mark: a small badge with a plus, the sign of a number put in front.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 215, 0));
        p.drawEllipse(QPointF(25, 25), 5, 5);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(22, 25), QPointF(28, 25));
        p.drawLine(QPointF(25, 22), QPointF(25, 28));
    }
    return face;
}

PictureButton* MakeImageTel(QWidget* parent) {
    const qreal dpr = parent ? parent->devicePixelRatioF() : 1.0;
    auto* b = new PictureButton(TelephoneFace(false, false, dpr), TelephoneFace(false, true, dpr),
                                parent);
    b->setObjectName(QStringLiteral("PhonePicture"));
    b->setAccessibleName(QCoreApplication::translate("PictureButton", "ダイヤル"));
    return b;
}

PictureButton* MakeCarrierPicture(QWidget* parent) {
    const qreal dpr = parent ? parent->devicePixelRatioF() : 1.0;
    auto* b =
        new PictureButton(TelephoneFace(true, false, dpr), TelephoneFace(true, true, dpr), parent);
    b->setObjectName(QStringLiteral("CarrierPicture"));
    b->setAccessibleName(QCoreApplication::translate("PictureButton", "NCCダイヤル"));
    return b;
}

}  // namespace qomvar
