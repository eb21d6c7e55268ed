#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// How the keyboard moves over a trainer's answer fields, and the orange frame on the field
// where the next digit goes. It knows the fields only as widgets in written order (the
// ones the pupil fills and can reach); which field the frame goes to after a drop the
// session's outcome says.
class FocusOrder
{
public:
    using Fields = QList<QWidget *>;

    // Tab (forward) and Shift+Tab: the neighbour of `from` in written order, round and
    // round; nothing if `from` is not one of `fields`.
    static QWidget *cycle(const Fields &fields, const QWidget *from, bool forward);
    // An arrow key, (dx, dy) one of the four directions: the nearest field that way,
    // preferring one in line; nothing at the edge.
    static QWidget *step(const Fields &fields, const QWidget *from, int dx, int dy);

    // Moves the frame to `field` (nothing takes it away).
    void mark(QWidget *field);
    // The frame and the keyboard focus on `field`.
    void focus(QWidget *field);
    QWidget *marked() const { return m_marked; }

private:
    QPointer<QWidget> m_marked;
};
