/*
 * Carries out the worksheet commands of a trainer window: printing a sheet or a squared-paper PDF,
 * saving that PDF, checking a typed sheet code and copying a sheet to the clipboard. Every print
 * goes through printLocked(), which refuses a second concurrent print, asks for the password when
 * printing is locked, asks for confirmation, runs the job and reports its PrintResult. All
 * interaction goes through the Services seams (dialogs, printer, clipboard, training switches),
 * and every user-facing text is translated in the SheetCommands context.
 */
#include "worksheets/sheet_commands.h"

#include "seams/clipboard.h"
#include "seams/dialogs.h"
#include "seams/printer.h"
#include "seams/services.h"
#include "training/session_statistics.h"

#include "worksheets/squared_paper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace {

// Gives these free functions a tr() in the SheetCommands translation context.
struct SheetText
{
    Q_DECLARE_TR_FUNCTIONS(SheetCommands)
};

QString sheetName(SheetPass pass)
{
    return pass == SheetPass::Problems ? SheetText::tr("Das Rechenblatt")
                                       : SheetText::tr("Das Lösungsblatt");
}

// The entry is compared against the `points` string passed in. A cancelled dialog fails without a
// message; a wrong entry shows wrongText only when that text is not empty.
bool unlockedByPassword(Dialogs &dialogs, const QString &points, const QString &wrongText)
{
    const QString title = SheetText::tr("Druckersperre aufheben");
    const std::optional<QString> entry =
        dialogs.input(SheetText::tr("Kennwort eingeben:"), title, SheetText::tr("Passwort"));
    if (entry && *entry != points && !wrongText.isEmpty())
        dialogs.message(title, wrongText, MessageIcon::Warning);
    return entry && *entry == points;
}


// Only marked for translation here; saveSquaredPaper() translates it with tr() when it is used.
const char *const squaredPaperTitle = QT_TRANSLATE_NOOP("SheetCommands", "Kästchenblatt");

// "der zweireihigen Multiplikation" and so on.
QString ofTheTrainer(SheetKind kind)
{
    // OneRow breaks out to the shared fallback, so any value not listed also gets the one-row
    // wording.
    switch (kind) {
    case SheetKind::TwoRow: return SheetText::tr("der zweireihigen Multiplikation");
    case SheetKind::ThreeRow: return SheetText::tr("der dreireihigen Multiplikation");
    case SheetKind::OneRow: break;
    }
    return SheetText::tr("der einreihigen Multiplikation");
}

// Why a file could not be saved, in the teacher's words; `opened` tells whether it got as
// far as writing.
QString saveFailure(const QSaveFile &file, bool opened)
{
    const QFileInfo target(file.fileName());
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    // Before opening, the reasons are tried from the most specific: target is a folder, target
    // exists but is not a regular file, the parent folder is missing, else creating a file there
    // was not allowed.
    if (!opened) {
        if (target.isDir())
            return SheetText::tr("„%1“ ist ein Ordner.").arg(target.fileName());
        if (target.exists() && !target.isFile())
            return SheetText::tr("„%1“ ist keine gewöhnliche Datei.").arg(target.fileName());
        if (!QFileInfo(target.absolutePath()).isDir())
            return SheetText::tr("Den Ordner „%1“ gibt es nicht.").arg(folder);
        return SheetText::tr("Im Ordner „%1“ darf keine Datei angelegt werden.").arg(folder);
    }
    // After opening, a failed rename at commit means the old file could not be replaced; anything
    // else is reported as a write error.
    if (file.error() == QFileDevice::RenameError)
        return SheetText::tr("Die Datei „%1“ ließ sich nicht ersetzen.").arg(target.fileName());
    return SheetText::tr("Beim Schreiben ist ein Fehler aufgetreten. Ist der Datenträger voll?");
}

} // namespace

void printLocked(Services &services, const QString &title, const QString &name,
                 const QString &points, const std::function<PrintResult()> &job,
                 const QString &wrongPasswordText)
{
    // The windows keep answering while the printer is asked, so a second print can be
    // started from the same or another window before the first is answered.
    static bool printing = false;
    // The flag is static, so it blocks every window and every caller of printLocked() until the
    // running call returns.
    if (printing) {
        services.dialogs.message(SheetText::tr("Drucken"),
                                 SheetText::tr("Es wird gerade schon gedruckt. Bitte warten, "
                                               "bis der Drucker geantwortet hat.\r\r"),
                                 MessageIcon::Information);
        return;
    }
    // QScopedValueRollback resets the flag on every return path, including the early returns
    // below.
    const QScopedValueRollback<bool> busy(printing, true);

    // When printing is locked, the password is asked for before the confirmation question.
    if (services.training.printLocked && !unlockedByPassword(services.dialogs, points, wrongPasswordText))
        return;
    // The question defaults to No, so only an explicit Yes goes on to print.
    if (services.dialogs.question(title, SheetText::tr("%1 jetzt ausdrucken?\r\r").arg(name),
                                  MessageIcon::Question, Answer::No)
        != Answer::Yes)
        return;

    const PrintResult result = job();
    // For an uncertain result, the first letter of name is lowered so it reads mid-sentence, for
    // example "Das Rechenblatt" becomes "das Rechenblatt".
    if (result.printed)
        services.dialogs.message(SheetText::tr("Drucken"), SheetText::tr("%1 wird gedruckt ...\r\r").arg(name));
    else if (result.uncertain)
        services.dialogs.message(SheetText::tr("Drucken"),
                                 result.failure
                                     + SheetText::tr("\rOb %1 gedruckt wird, ist nicht bekannt. Bitte am "
                                                     "Drucker nachsehen.\r\r")
                                           .arg(name.left(1).toLower() + name.mid(1)),
                                 MessageIcon::Warning);
    else
        services.dialogs.message(SheetText::tr("Drucken"),
                                 result.failure + SheetText::tr("\r%1 wurde nicht gedruckt.\r\r").arg(name),
                                 MessageIcon::Warning);
}

void printWorksheet(Services &services, SheetKind kind, const QStringList &sheet, SheetPass pass,
                    const QString &points)
{
    // The job captures kind, sheet and pass by reference; printLocked() calls it before returning.
    printLocked(services, sheetTitle(kind), sheetName(pass), points,
                [&] { return services.printer.print(printDocument(kind, sheet, pass)); });
}

void printSquaredPaper(Services &services, const SheetCode &shown, const QString &points)
{
    // The sheet view may take its code away while the printer is asked.
    const SheetCode code = shown;
    // QTemporaryDir removes the folder and the PDF when the lambda returns, after printPdf() has
    // been called with the file's path.
    printLocked(services, sheetTitle(code.kind), SheetText::tr("Das Kästchenblatt"), points, [&] {
        QTemporaryDir spool;
        QFile file(spool.filePath(QStringLiteral("kaestchenblatt.pdf")));
        // A temporary folder that is not valid, a file that will not open or a failed PDF write
        // ends the job with a not-printed result and a preparation message.
        if (!spool.isValid() || !file.open(QIODevice::WriteOnly) || !SquaredPaper::write(file, code))
            return PrintResult{false, SheetText::tr("Der Druckauftrag konnte nicht vorbereitet werden.")};
        // Closed before printing so the whole PDF is flushed to the file whose path printPdf()
        // receives.
        file.close();
        return services.printer.printPdf(
            file.fileName(),
            SheetText::tr("%1 (Kästchenblatt %2)").arg(sheetTitle(code.kind), code.text()));
    });
}

void saveSquaredPaper(Services &services, const SheetCode &code)
{
    const QString title = SheetText::tr(squaredPaperTitle);
    // Suggests the Documents folder, or the home folder where that does not exist, joined with
    // SquaredPaper's suggested file name.
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.exists())
        folder = QDir::home();
    const std::optional<QString> chosen =
        services.dialogs.saveFileName(SheetText::tr("Kästchenblatt speichern"),
                                      folder.filePath(SquaredPaper::fileName(code)),
                                      SheetText::tr("PDF-Dateien (*.pdf)"));
    if (!chosen)
        return;
    QString path = *chosen;
    // The dialog adds the ending itself (and asks about the file that will be written);
    // one that did not has not asked about this file.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) {
        // For example, "blatt" becomes "blatt.pdf", while "blatt.v2" keeps its name because it
        // already contains a dot.
        path += QStringLiteral(".pdf");
        const QFileInfo existing(path);
        // Only an existing file prompts the question; No or closing the dialog abandons the save.
        if (existing.exists()
            && services.dialogs.question(title,
                                         SheetText::tr("Die Datei „%1“ gibt es schon.\r"
                                                       "Soll sie ersetzt werden?\r\r")
                                             .arg(existing.fileName()),
                                         MessageIcon::Warning, Answer::No)
                   != Answer::Yes)
            return;
    }

    // Written beside the target and put in its place only when whole: a failed write
    // leaves no half file behind and an older file untouched.
    // Only a regular file, or a link to one, is written or replaced: a device, a pipe or a
    // socket of that name would be swapped for the sheet.
    const QFileInfo target(path);
    QSaveFile file(path);
    // The regular-file test comes before open(), so a non-file target is never opened and is
    // reported through saveFailure()'s not-opened branch.
    const bool opened = (!target.exists() || target.isFile()) && file.open(QIODevice::WriteOnly);
    // commit() moves the finished file into place; a failure at any of the three steps falls
    // through to the error report.
    if (opened && SquaredPaper::write(file, code) && file.commit()) {
        services.dialogs.message(title,
                                 SheetText::tr("Das Kästchenblatt wurde gespeichert:\r%1\r\r")
                                     .arg(QDir::toNativeSeparators(path)),
                                 MessageIcon::Information);
        return;
    }
    const QString why = saveFailure(file, opened);
    // Discards whatever QSaveFile had started, so the target is left as it was.
    file.cancelWriting();
    services.dialogs.message(title,
                             SheetText::tr("Das Kästchenblatt wurde nicht gespeichert.\r%1\r\r").arg(why),
                             MessageIcon::Warning);
}

std::optional<SheetCode> readTypedSheetCode(Services &services, SheetKind kind, const QString &typed)
{
    // A code is accepted only when it parses and belongs to this window's kind.
    const std::optional<SheetCode> code = SheetCode::read(typed);
    if (code && code->kind == kind)
        return code;
    const QString shown = typed.trimmed();
    // A parsed code of another kind names the trainer it belongs to, while an unparsable one
    // explains the expected length; the typed text is shown trimmed.
    if (code)
        services.dialogs.message(SheetText::tr("Blatt-Code"),
                                 SheetText::tr("Der Blatt-Code „%1“ gehört zu einem Blatt %2.\r"
                                               "Bitte im Fenster %2 eingeben.\r\r")
                                     .arg(shown, ofTheTrainer(code->kind)),
                                 MessageIcon::Warning);
    else
        services.dialogs.message(SheetText::tr("Blatt-Code"),
                                 SheetText::tr("„%1“ ist kein gültiger Blatt-Code.\r"
                                               "Ein Blatt-Code hat %2 Zeichen, Ziffern und Großbuchstaben,\r"
                                               "genau wie unten auf dem Blatt.\r\r")
                                     .arg(shown)
                                     .arg(SheetCode::length),
                                 MessageIcon::Warning);
    return std::nullopt;
}

void copyWorksheet(Services &services, SheetKind kind, const QStringList &sheet)
{
    // setText()'s result picks the message; nothing is retried.
    if (services.clipboard.setText(clipboardText(kind, sheet)))
        services.dialogs.message(
            SheetText::tr("Zwischenablage"),
            SheetText::tr("Die Rechenaufgaben und die Lösungen wurden in die Ablage kopiert.\r"
                          "(Beim Einfügen muss die Schriftart 'COURIER NEW' gesetzt werden!)\r\r"));
    else
        services.dialogs.message(SheetText::tr("Zwischenablage"),
                                 SheetText::tr("Die Zwischenablage hat den Text nicht angenommen.\r"
                                               "Es wurde nichts kopiert.\r\r"),
                                 MessageIcon::Warning);
}
