/*
 * Shows a "who is calculating?" panel over part of the menu: a heading, one button for each child
 * of the class room, and a row of action buttons at the bottom right. refresh lays the child
 * buttons out in a grid sized to the area; each button stores its child's id. A click picks that
 * id in the class room. Child buttons are placed through the DesignScaler, while the heading and
 * the actions are placed directly in widget coordinates.
 */
#include "shell/child_picker.h"

#include "shell/class_room.h"
#include "widgets/design_scaler.h"
#include "widgets/plain_look.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {
// Spacing in the area's own pixels, shared by the child grid and the action row.
constexpr int gap = 8;
constexpr int headingHeight = 40;
constexpr int actionHeight = 28;
} // namespace

ChildPicker::ChildPicker(ClassRoom &room, DesignScaler &scaler, const QRect &area, QWidget *menu)
    : QWidget(menu)
    , m_room(room)
    , m_scaler(scaler)
    , m_area(area)
{
    setObjectName(QStringLiteral("WerRechnet"));
    setAutoFillBackground(true);
    setGeometry(area);
    m_heading = new QLabel(tr("Wer rechnet?"), this);
    m_heading->setObjectName(QStringLiteral("WerRechnetTitel"));
    m_heading->setGeometry(16, 4, area.width() - 32, headingHeight - 4);
    m_heading->setFont(sizedFont(m_heading->font(), 20, true));
    setColour(m_heading, QPalette::WindowText, QColor(0, 0, 128));
}

void ChildPicker::refresh()
{
    // Buttons beyond the current count are hidden first. An empty class therefore leaves only the
    // heading showing.
    const QList<ChildEntry> children = m_room.children();
    const int n = int(children.size());
    // Buttons are kept and hidden, never deleted: the scaler knows each by its address.
    for (int i = n; i < m_buttons.size(); ++i)
        m_buttons[i]->hide();
    if (n == 0)
        return;
    // As square as the area allows: 30 children in 7 columns of 5.
    const int columns = std::min(n, int(std::ceil(std::sqrt(n * 1.6))));
    const int rows = (n + columns - 1) / columns;
    // There is a 16-pixel margin on each side. The height is what remains below the heading and
    // above the action row, capped at 96.
    const int width = (m_area.width() - 32 - (columns - 1) * gap) / columns;
    const int height = std::min(96, (m_area.height() - headingHeight - actionHeight - 20 - (rows - 1) * gap) / rows);
    // Text takes a quarter of the button height, within 11 to 18: a height of 96 gives 18, and a
    // height of 40 gives 11.
    const int fontPixels = std::clamp(height / 4, 11, 18);
    for (int i = 0; i < n; ++i) {
        const ChildEntry &child = children[i];
        // A button is made only when the list runs short. The click reads the child property at
        // click time, so a reused button picks the child it shows now.
        if (i == m_buttons.size()) {
            auto *button = new QPushButton(this);
            button->setObjectName(QStringLiteral("Kind%1").arg(i + 1));
            button->setCursor(Qt::PointingHandCursor);
            connect(button, &QPushButton::clicked, this, [this, button] {
                m_room.pick(button->property("child").toLongLong());
            });
            m_buttons << button;
        }
        QPushButton *button = m_buttons[i];
        button->setText(QStringLiteral("%1\n%2").arg(child.initial, child.name));
        button->setProperty("child", child.id);
        button->setAccessibleName(child.name);
        button->setToolTip(child.name);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px solid "
                                             "rgb(0, 0, 96); border-radius: 10px; font-weight: bold; }"
                                             " QPushButton:focus { border: 3px solid rgb(230, 120, 0); }")
                                  .arg(child.colour));
        m_scaler.setDesignFontSize(button, fontPixels);
        m_scaler.setDesignGeometry(button, QRect(16 + (i % columns) * (width + gap),
                                                 headingHeight + (i / columns) * (height + gap), width, height));
        button->show();
    }
}

// Every added action moves the earlier ones left: the newest sits at the right, ending 16 pixels
// from the edge, and each earlier one is shifted 104 pixels further left.
QPushButton *ChildPicker::addAction(const QString &text, const QString &name, std::function<void()> action)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_actions << button;
    const int width = 96;
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setGeometry(m_area.width() - 16 - (m_actions.size() - i) * (width + gap) + gap,
                                  m_area.height() - actionHeight - 8, width, actionHeight);
    return button;
}
