/*
 * Supplies the main menu's texts: its caption, the quit question and a help text made of nine
 * paragraphs. The caption and question are only marked for translation under the "MainMenu"
 * context and are translated where they are used. The help paragraphs are translated here when the
 * text is built.
 */
#include "shell/help_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Gives tr() with the translation context "HelpText" without making this a QObject.
struct HelpText
{
    Q_DECLARE_TR_FUNCTIONS(HelpText)
};

} // namespace

// QT_TRANSLATE_NOOP only records the text for the "MainMenu" context, so the caller must pass it
// through a tr() of that context.
const char *const quitQuestionText = QT_TRANSLATE_NOOP("MainMenu", "Dieses Programm jetzt beenden?\r\r\r");
const char *const menuCaption = QT_TRANSLATE_NOOP("MainMenu", "Schriftliche Multiplikation");

QString menuHelpText()
{
    const QStringList paragraphs = {
        HelpText::tr("Mit diesem Programm kann die schriftliche einreihige Multiplikation trainiert werden. Das Ausdrucken von Übungsblättern ist ebenfalls möglich."),
        HelpText::tr("Das Programm besteht aus zwei Teilen: einreihige und zweireihige Multiplikation."),
        HelpText::tr("In jedem Modul kann die jeweilige Rechenart in zwei Formen geübt werden: Einzelaufgaben und Lückenaufgaben."),
        HelpText::tr("Bei der zweireihigen Multiplikation kann die Darstellungsform zwischen der Treppenanzeige bzw. der rechtsbündigen Schreibweise mit Nullen umgestellt und ausgedruckt werden."),
        HelpText::tr("Innerhalb der Übungsreihen gibt es zur Entspannung kleine Belohnungsspiele."),
        HelpText::tr("Die Bedienung erfolgt mit der Maus über Drag&Drop der angezeigten Zifferntasten."),
        HelpText::tr("Fehler werden sofort angezeigt und können unmittelbar verbessert werden."),
        HelpText::tr("Der Drucker wird im Infofenster aktiviert bzw. deaktiviert. Wurde das vor dem Druckbefehl vergessen, so kann man mit einem Kennwort die Sperre aufheben."),
        HelpText::tr("Das Passwort zum Aufheben der Druckersperre entspricht der in diesem Moment angezeigten Anzahl der richtigen Punkte."),
    };
    // A blank line with CR LF endings separates each paragraph; the menu puts the joined text
    // through QtDialogs::displayText before showing it.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}
