/*
 * Shows the session's hint in a styled label and highlights the controls of the cells it names.
 * show clears first, so only one hint's highlights stand at a time; the controls are kept as
 * QPointers, so clear() skips any deleted since. Each shown hint is announced to accessibility
 * tools as a name change of the label.
 */
#include "trainers/common/hint_line.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QLabel>

namespace {

struct HintLineText
{
    Q_DECLARE_TR_FUNCTIONS(HintLine)
};


// The control draws itself highlighted (CellLook::isHighlighted).
void setHighlighted(QWidget *widget, bool on)
{
    widget->setProperty("hint", on);
    // Setting a dynamic property does not repaint, so the control is asked to.
    widget->update();
}

void announce(QLabel *label)
{
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

HintLine::HintLine(QWidget *window, std::function<QWidget *(const Cell &)> widgetOf)
    : m_widgetOf(std::move(widgetOf))
{
    m_label = new QLabel(window);
    m_label->setObjectName(QStringLiteral("Tipp"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setContentsMargins(8, 0, 8, 0);
    QFont font;
    // Andika where it is installed, DejaVu Sans otherwise.
    font.setFamilies({QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("background-color: rgb(255, 246, 200); color: rgb(0, 0, 96);"
                                          " border: 2px solid rgb(230, 170, 40); border-radius: 6px;"));
    m_label->hide();
}


void HintLine::show(const std::optional<Hint> &hint)
{
    clear();
    if (!hint)
        return;
    const QString &text = hint->text;
    for (const Cell &cell : hint->cells) {
        QWidget *widget = m_widgetOf(cell);
        // Cells with no control in this window are neither highlighted nor remembered.
        if (widget) {
            setHighlighted(widget, true);
            m_highlighted.append(widget);
        }
    }
    m_label->setText(text);
    // The accessible name carries the "Tipp:" the visible text leaves out.
    m_label->setAccessibleName(HintLineText::tr("Tipp: %1").arg(text));
    m_label->show();
    m_label->raise();
    announce(m_label);
}

void HintLine::clear()
{
    // Nothing shown and nothing highlighted: the repeated clear that every show() starts with
    // costs nothing.
    if (m_label->isHidden() && m_highlighted.isEmpty())
        return;
    for (const QPointer<QWidget> &widget : std::as_const(m_highlighted)) {
        if (widget)
            setHighlighted(widget, false);
    }
    m_highlighted.clear();
    m_label->hide();
    m_label->clear();
}
