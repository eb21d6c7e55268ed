/*
 * Shares the steps of the teacher's printouts. `classHeadingPicture` draws a three-line heading
 * scaled to whatever area it gets. `printForTeacher` asks before printing on the program's
 * printer, refuses a second job while one is pending and reports one of three outcomes.
 * `savePdfForTeacher` writes the document to a PDF file the teacher names.
 */
#include "shell/class_printing.h"

#include "platform/printer_on_demand.h"
#include "seams/dialogs.h"
#include "seams/services.h"
#include "widgets/reading_font.h"
#include "worksheets/worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

// Exists only to give these free functions a `tr` translation context.
struct ClassPrinting
{
    Q_DECLARE_TR_FUNCTIONS(ClassPrinting)
};

} // namespace

// Positions and sizes are given in the points of `classHeadingSize` and multiplied by `unit`, the
// area's height divided by 84. An area 42 high gives a unit of 0.5, so the title is 11 px and the
// last line starts 29 down.
PrintPicture classHeadingPicture(const QString &title, const QString &line)
{
    return PrintPicture{0, classHeadingSize, [title, line](QPainter &painter, const QRectF &area) {
                            const qreal unit = area.height() / classHeadingSize.height();
                            const auto write = [&](qreal top, qreal points, bool bold, const QString &text) {
                                QFont font = readingFont(bold);
                                // At least 1 px, so a tiny area never yields a zero font size.
                                font.setPixelSize(qMax(1, qRound(points * unit)));
                                painter.setFont(font);
                                // Each line gets a box twice its font size high, leaving room for
                                // descenders.
                                painter.drawText(QRectF(area.left(), area.top() + top * unit, area.width(),
                                                        2 * points * unit),
                                                 Qt::AlignLeft | Qt::AlignTop, text);
                            };
                            painter.setPen(Qt::black);
                            write(0, 22, true, title);
                            write(32, 12, false, line);
                            write(58, 12, false, nameAndDateLine());
                        }};
}

// The static flag is shared by every call. `QScopedValueRollback` resets it on each return,
// including when the teacher answers No, so only a job still waiting for the printer blocks a new
// one.
void printForTeacher(Services &services, const QString &title, const QString &name, const PrintDocument &document)
{
    // The windows keep answering while the printer is asked.
    static bool printing = false;
    if (printing) {
        services.dialogs.message(ClassPrinting::tr("Drucken"),
                                 ClassPrinting::tr("Es wird gerade schon gedruckt. Bitte warten, "
                                                   "bis der Drucker geantwortet hat.\r\r"),
                                 MessageIcon::Information);
        return;
    }
    const QScopedValueRollback<bool> busy(printing, true);
    // The question defaults to No, and any answer other than Yes cancels the print.
    if (services.dialogs.question(title, ClassPrinting::tr("%1 jetzt ausdrucken?\r\r").arg(name), MessageIcon::Question,
                                  Answer::No)
        != Answer::Yes)
        return;
    const PrintResult result = services.printer.print(document);
    // In the uncertain case, the name's first letter is lowercased so it reads mid-sentence: "Die
    // Klassenübersicht" becomes "die Klassenübersicht".
    if (result.printed)
        services.dialogs.message(ClassPrinting::tr("Drucken"), ClassPrinting::tr("%1 wird gedruckt ...\r\r").arg(name));
    else if (result.uncertain)
        services.dialogs.message(ClassPrinting::tr("Drucken"),
                                 result.failure
                                     + ClassPrinting::tr("\rOb %1 gedruckt wird, ist nicht bekannt. Bitte am "
                                                         "Drucker nachsehen.\r\r")
                                           .arg(name.left(1).toLower() + name.mid(1)),
                                 MessageIcon::Warning);
    else
        services.dialogs.message(ClassPrinting::tr("Drucken"),
                                 result.failure + ClassPrinting::tr("\r%1 wurde nicht gedruckt.\r\r").arg(name),
                                 MessageIcon::Warning);
}

// Appends ".pdf" only when the chosen name lacks it in any case, so "Klasse.PDF" is kept as it is.
// A warning is shown if printing reports failure or if no file exists afterwards. The printer's
// own failure text follows on a new line when there is one.
void savePdfForTeacher(Services &services, const QString &title, const QString &proposedName,
                       const PrintDocument &document)
{
    const std::optional<QString> chosen = services.dialogs.saveFileName(
        title, QDir::home().filePath(proposedName), ClassPrinting::tr("PDF-Dateien (*.pdf)"));
    if (!chosen)
        return;
    QString path = *chosen;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    PrinterOnDemand pdf(path, QPageSize(QPageSize::A4));
    const PrintResult result = pdf.print(document);
    if (!result.printed || !QFile::exists(path))
        services.dialogs.message(title,
                                 ClassPrinting::tr("Die Datei „%1“ kann nicht geschrieben werden.").arg(path)
                                     + (result.failure.isEmpty() ? QString() : QStringLiteral("\r") + result.failure),
                                 MessageIcon::Warning);
}
