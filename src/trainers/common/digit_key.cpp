/*
 * A digit key the pupil can click to choose or drag onto a field, and the drag data both ends
 * agree on. The data is the digit as one Latin-1 byte under a private type; digitFromMime takes
 * only exactly one byte from '0' to '9'. A drag starts once the left button has moved the
 * platform's drag distance from where it was pressed, and a checked key paints itself as a framed
 * box instead of a button.
 */
#include "trainers/common/digit_key.h"

#include "trainers/common/cell_look.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

const char *const digitMimeType = "application/x-malrechnen-digit";

std::unique_ptr<QMimeData> digitMimeData(QChar digit)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(digitMimeType), QString(digit).toLatin1());
    return data;
}

std::optional<QChar> digitFromMime(const QMimeData *data)
{
    if (!data || !data->hasFormat(QLatin1String(digitMimeType)))
        return std::nullopt;
    const QByteArray bytes = data->data(QLatin1String(digitMimeType));
    if (bytes.size() != 1 || bytes.at(0) < '0' || bytes.at(0) > '9')
        return std::nullopt;
    return QChar(QLatin1Char(bytes.at(0)));
}

DigitKey::DigitKey(QChar digit, QWidget *parent)
    : QPushButton(QString(digit), parent)
    , m_digit(digit)
{
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true); // a clicked key stays chosen until it is placed
    setAccessibleDescription(tr("Zifferntaste"));
}

void DigitKey::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressedAt = event->position().toPoint();
    }
    QPushButton::mousePressEvent(event);
}

void DigitKey::mouseMoveEvent(QMouseEvent *event)
{
    // Without a left press that began on this key, or before the pointer has gone far enough, the
    // move stays an ordinary button move.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
               < QApplication::startDragDistance()) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    // Clearing the flag keeps one press from starting a second drag; setDown(false) lifts the
    // button so it is not left drawn pressed or taken as a click as well.
    m_pressed = false;
    setDown(false);

    // The picture is the key as drawn, at the screen's pixel ratio so it stays sharp when scaled;
    // the hot spot keeps it under the pointer where the key was grabbed.
    QPixmap picture(size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    render(&picture);

    auto *drag = new QDrag(this);
    drag->setMimeData(digitMimeData(m_digit).release());
    drag->setPixmap(picture);
    drag->setHotSpot(m_pressedAt);
    // exec returns only after the drop or the cancel; the drag owns the released mime data.
    drag->exec(Qt::CopyAction);
}

void DigitKey::paintEvent(QPaintEvent *event)
{
    if (!isChecked()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    CellLook::paintBox(painter, rect(), CellLook::chosenKeyFill, CellLook::chosenKeyFrame, 3, 5);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
