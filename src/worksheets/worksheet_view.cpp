/*
 * Shows a worksheet as text lines in a panel laid over the trainer window, with a code bar at its
 * foot. The constructor has the host make five command buttons and wires them to this view, then
 * builds the hidden list and the code bar. showNewSheet draws a fresh code and hands it to
 * showSheet, which keeps the code and the sheet's lines, fills the list, brings the panel to the
 * front and makes the host's fields unreachable. closeSheet undoes every one of those steps.
 * Printing and copying work on the kept lines, and the squared-paper commands work on the kept
 * code, doing nothing while no code is held.
 */
#include "worksheets/worksheet_view.h"

#include "platform/fixed_pitch_font.h"
#include "seams/services.h"
#include "worksheets/sheet_commands.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The list starts this far below the panel's own caption, and the code bar takes the bottom
// codeBarHeight pixels. With a rect 400 high, the list is 400 - 24 - 34 = 342 pixels tall.
constexpr int titleHeight = 24;
constexpr int codeBarHeight = 34;

} // namespace

WorksheetView::WorksheetView(Services &services, SheetKind kind, WorksheetHost &host,
                             QWidget *window, const QRect &rect)
    : QLabel(tr("Übungsblatt mit Lösungen"), window)
    , m_services(services)
    , m_kind(kind)
    , m_host(host)
{
    // QT_TR_NOOP only marks each text for translation, and tr(b.text) translates it when the
    // button is made. row is the host row the button goes in, and command is the member the click
    // calls.
    const struct {
        const char *name;
        const char *text;
        int row;
        void (WorksheetView::*command)();
    } buttons[] = {
        {"Befehl14", QT_TR_NOOP("Blatt"), 7, &WorksheetView::showNewSheet},
        {"Befehl17", QT_TR_NOOP("Aufgaben drucken"), 8, &WorksheetView::printProblems},
        {"Befehl18", QT_TR_NOOP("Lösungen drucken"), 9, &WorksheetView::printSolutions},
        {"Befehl19", QT_TR_NOOP("Kopieren"), 10, &WorksheetView::copySheet},
        {"Befehl16", QT_TR_NOOP("Abbruch"), 11, &WorksheetView::closeSheet},
    };
    for (const auto &b : buttons)
        connect(host.addSheetButton(QLatin1String(b.name), tr(b.text), b.row),
                &QPushButton::clicked, this, b.command);

    // Bild3 covers the problem, so nothing is dropped on it while the sheet is shown.
    setObjectName(QStringLiteral("Bild3"));
    // The geometry has to be set before buildCodeBar runs, because that method places the bar from
    // height() and width().
    setGeometry(rect);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(8, 3, 8, 0);
    setStyleSheet(QStringLiteral("QLabel { background-color: rgb(0, 0, 128); color: white; }"));
    // The window's font is captured here, before the panel gets its bold 13-pixel font, so the
    // code-bar buttons match the window's other buttons.
    const QFont windowFont = window->font();
    QFont panelFont = font();
    panelFont.setPixelSize(13);
    panelFont.setBold(true);
    setFont(panelFont);
    hide();

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Liste5"));
    // The list spans the full width, from under the caption down to the top of the code bar.
    m_list->setGeometry(0, titleHeight, rect.width(), rect.height() - titleHeight - codeBarHeight);
    QFont sheetFont = fixedPitchRequest(QString::fromUtf8(sheetFontFamily), 9);
    sheetFont.setBold(true); // the Courier lookalikes are thin on screen
    m_list->setFont(sheetFont);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::StrongFocus); // the keyboard scrolls it while it is shown
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; }"));
    m_list->hide();
    buildCodeBar(windowFont);
}

// top is 34 pixels above the panel's bottom edge, so this method relies on setGeometry having
// already run in the constructor.
void WorksheetView::buildCodeBar(const QFont &buttonFont)
{
    // Along the foot of the view: the code of the sheet on screen (a code typed there brings
    // its sheet back) and the squared-paper sheet.
    const int top = height() - codeBarHeight;
    auto *caption = new QLabel(tr("Blatt-Code"), this);
    caption->setGeometry(8, top + 6, 78, 22);
    m_codeField = new QLineEdit(this);
    m_codeField->setObjectName(QStringLiteral("Blattcode"));
    m_codeField->setGeometry(88, top + 5, 96, 24);
    m_codeField->setMaxLength(16);
    m_codeField->setAccessibleName(tr("Blatt-Code"));
    m_codeField->setToolTip(
        tr("Ein Blatt-Code eingeben und Enter drücken: Das Blatt kommt wieder."));
    m_codeField->setStyleSheet(QStringLiteral("color: black; background-color: white;"));
    QFont codeFont = fixedPitchRequest(QString::fromUtf8(sheetFontFamily), 10);
    codeFont.setBold(true);
    m_codeField->setFont(codeFont);
    caption->setBuddy(m_codeField);
    connect(m_codeField, &QLineEdit::returnPressed, this, &WorksheetView::openTypedCode);

    // The squared-paper sheet: "Kästchenblatt …" asks where to save it, "Drucken" prints it.
    const auto button = [&](const char *name, const QString &text, int right, int w) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // right is the gap from the panel's right edge. With right 92 and width 124, Kästchenblatt
        // ends at width() - 92, and Drucken (right 8, width 80) starts at width() - 88, which
        // leaves 4 pixels between them.
        b->setGeometry(width() - right - w, top + 4, w, 26);
        b->setFont(buttonFont);
        return b;
    };
    connect(button("Kaestchenblatt", tr("Kästchenblatt …"), 8 + 84, 124),
            &QPushButton::clicked, this, &WorksheetView::saveOnSquaredPaper);
    QPushButton *print = button("KaestchenblattDrucken", tr("Drucken"), 8, 80);
    print->setToolTip(tr("Das Kästchenblatt auf dem Standarddrucker drucken"));
    connect(print, &QPushButton::clicked, this, &WorksheetView::printOnSquaredPaper);
}

void WorksheetView::showNewSheet()
{
    // The code is made from this view's kind, the host's current display setting and the shared
    // random source.
    showSheet(freshSheetCode(m_kind, m_host.sheetDisplay(), m_services.random));
}

void WorksheetView::showSheet(const SheetCode &code)
{
    // This runs before the items are added, so the fonts are settled before the list lays out its
    // lines.
    lineUpFonts();
    m_code = code;
    m_sheet = sheetText(code);
    m_codeField->setText(code.text());
    m_list->clear();
    m_list->addItems(m_sheet);
    show();
    raise();
    m_list->show();
    m_list->setFocus(Qt::OtherFocusReason);
    // The host's fields stay unreachable until closeSheet gives them back.
    m_host.setFieldsReachable(false);
}

void WorksheetView::lineUpFonts()
{
    // Loading the fonts to see whether they line up is left to the first sheet shown: the
    // trainer opens without it.
    if (m_fontsLinedUp)
        return;
    // The flag is set first, so the font lookup runs only once, on the first sheet shown.
    m_fontsLinedUp = true;
    m_list->setFont(linedUp(m_list->font()));
    m_codeField->setFont(linedUp(m_codeField->font()));
}

void WorksheetView::closeSheet()
{
    hide();
    m_list->hide();
    m_list->clear();
    m_sheet.clear();
    // Resetting the code makes both squared-paper commands do nothing until another sheet is
    // shown.
    m_code.reset();
    m_codeField->clear();
    m_host.setFieldsReachable(true);
}

void WorksheetView::openTypedCode()
{
    // When the typed text yields no code, the field goes back to the code of the sheet on screen;
    // if no sheet is shown, the text stays as typed.
    const std::optional<SheetCode> code = readTypedSheetCode(m_services, m_kind, m_codeField->text());
    if (code)
        showSheet(*code);
    else if (m_code)
        m_codeField->setText(m_code->text());
}

void WorksheetView::saveOnSquaredPaper()
{
    if (m_code)
        saveSquaredPaper(m_services, *m_code);
}

void WorksheetView::printOnSquaredPaper()
{
    if (m_code)
        printSquaredPaper(m_services, *m_code, m_host.pointsShown());
}

void WorksheetView::printProblems()
{
    // The kept lines go to printWorksheet as they are, together with the kind this view was made
    // for.
    printWorksheet(m_services, m_kind, m_sheet, SheetPass::Problems, m_host.pointsShown());
}

void WorksheetView::printSolutions()
{
    printWorksheet(m_services, m_kind, m_sheet, SheetPass::Solutions, m_host.pointsShown());
}

void WorksheetView::copySheet()
{
    copyWorksheet(m_services, m_kind, m_sheet);
}
