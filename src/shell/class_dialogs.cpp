/*
 * Provides three dialogs over a ClassRoom: setting a class up, asking for the teacher's PIN, and
 * managing an existing class. Each leaves the checks and storage to the room or its store. Setup
 * hands all fields to setUpClass and shows any error text it returns, and the PIN dialog calls
 * unlock and reads waitSeconds for the lockout. The management dialog edits through room.store()
 * and emits the room's classChanged after a change succeeds. After each of its actions, fill()
 * rebuilds the list from the room and keeps the selected child by id.
 */
#include "shell/class_dialogs.h"

#include "seams/dialogs.h"
#include "seams/services.h"
#include "shell/class_overview.h"
#include "shell/class_room.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

// Starts empty; a dialog writes its error text here and stays open.
QLabel *errorLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Meldung"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    return label;
}

// Password echo hides the digits. The input-method hints ask an on-screen keyboard for digits, no
// prediction and no stored text, but they don't filter what is typed.
QLineEdit *pinEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return edit;
}

// A CSV file as a school's software writes it: UTF-8, or Windows-1252 from older ones.
QString decoded(const QByteArray &bytes)
{
    // Decodes as UTF-8 first. Any invalid sequence, such as a lone byte 0xE4 written for a
    // Windows-1252 umlaut, sets the error flag, and then the whole file is decoded again.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // The windows-1252 codec may be missing from the Qt build; then Latin-1, which accepts every
    // byte, is the last resort.
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? windows.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

ClassSetupDialog::ClassSetupDialog(ClassRoom &room, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_room(room)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("KlasseEinrichten"));
    setWindowTitle(tr("Klasse einrichten"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr(
        "Mit einer Klasse merkt sich Malrechnen auf diesem Computer, was jedes Kind geübt hat. "
        "Bitte nur Vornamen oder Fantasienamen verwenden. Die PIN schützt alle Funktionen für die Lehrkraft."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Klassenname"));
    m_name->setPlaceholderText(tr("z. B. 3a"));
    form->addRow(tr("Name der Klasse:"), m_name);
    m_pin = pinEdit(this, "PIN");
    form->addRow(tr("PIN (mindestens 4 Ziffern):"), m_pin);
    m_pinAgain = pinEdit(this, "PINWiederholung");
    form->addRow(tr("PIN wiederholen:"), m_pinAgain);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Die Kinder, ein Name je Zeile:"), this));
    m_children = new QPlainTextEdit(this);
    m_children->setObjectName(QStringLiteral("Kinder"));
    m_children->setMinimumHeight(160);
    layout->addWidget(m_children);
    auto *csv = new QPushButton(tr("Aus CSV-Datei lesen …"), this);
    csv->setObjectName(QStringLiteral("CsvLesen"));
    // The file dialog gives an empty path when cancelled, and then nothing changes.
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Namen aus CSV-Datei lesen"),
                                                          QDir::homePath(),
                                                          tr("CSV-Dateien (*.csv *.txt)"));
        if (!file.isEmpty())
            readNames(file);
    });
    layout->addWidget(csv, 0, Qt::AlignLeft);
    m_error = errorLabel(this);
    layout->addWidget(m_error);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Klasse einrichten"));
    // Connected to the overriding accept, so OK runs the setup check instead of closing at once.
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ClassSetupDialog::reject);
    layout->addWidget(buttons);
    resize(460, 480);
}

void ClassSetupDialog::readNames(const QString &csvFile)
{
    QFile file(csvFile);
    // When the file can't be opened only the error text changes; the list stays as typed.
    if (!file.open(QIODevice::ReadOnly)) {
        m_error->setText(tr("Die Datei „%1“ kann nicht gelesen werden.").arg(csvFile));
        return;
    }
    // Names already in the field come first, in their order, then each file name not yet present,
    // compared as whole strings. For example, Ana and Ben plus a file with Ben and Cem give Ana,
    // Ben, Cem. The field is rewritten one name per line.
    QStringList names = ClassRoom::namesOf(m_children->toPlainText());
    for (const QString &name : ClassRoom::namesOf(decoded(file.readAll()))) {
        if (!names.contains(name))
            names << name;
    }
    m_children->setPlainText(names.join(QLatin1Char('\n')));
}

void ClassSetupDialog::accept()
{
    // setUpClass returns the error text to show, or nothing once the class is set up.
    const std::optional<QString> wrong =
        m_room.setUpClass(m_name->text(), m_pin->text(), m_pinAgain->text(), m_children->toPlainText());
    // Both PIN fields are cleared whatever the result, so after an error the PIN must be typed
    // twice again while the other fields keep their text.
    m_pin->clear();
    m_pinAgain->clear();
    if (wrong) {
        m_error->setText(*wrong);
        return;
    }
    QDialog::accept();
}

PinDialog::PinDialog(ClassRoom &room, QWidget *parent)
    : QDialog(parent)
    , m_room(room)
{
    setObjectName(QStringLiteral("PinAbfrage"));
    setWindowTitle(tr("PIN der Lehrkraft"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Bitte die PIN der Lehrkraft eingeben:"), this));
    m_pin = pinEdit(this, "PIN");
    layout->addWidget(m_pin);
    m_error = errorLabel(this);
    layout->addWidget(m_error);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PinDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PinDialog::reject);
    layout->addWidget(buttons);
    // Shows a lockout that is already running as soon as the dialog opens.
    if (m_room.waitSeconds() > 0)
        m_error->setText(tr("Zu viele falsche PINs. Bitte %1 Sekunden warten.").arg(m_room.waitSeconds()));
}

void PinDialog::accept()
{
    const bool right = m_room.unlock(m_pin->text());
    // waitSeconds is read after unlock, so the very attempt that starts a lockout already shows
    // the wait message.
    m_pin->clear();
    if (right) {
        QDialog::accept();
        return;
    }
    m_error->setText(m_room.waitSeconds() > 0
                         ? tr("Zu viele falsche PINs. Bitte %1 Sekunden warten.").arg(m_room.waitSeconds())
                         : tr("Die PIN stimmt nicht."));
}

ClassDialog::ClassDialog(ClassRoom &room, Services &services, QWidget *parent)
    : QDialog(parent)
    , m_room(room)
    , m_services(services)
    , m_dialogs(services.dialogs)
{
    setObjectName(QStringLiteral("KlasseVerwalten"));
    setWindowTitle(tr("Klasse verwalten"));
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name der Klasse:"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Klassenname"));
    nameRow->addWidget(m_name, 1);
    auto *rename = new QPushButton(tr("Umbenennen"), this);
    rename->setObjectName(QStringLiteral("KlasseUmbenennen"));
    connect(rename, &QPushButton::clicked, this, &ClassDialog::renameClass);
    nameRow->addWidget(rename);
    layout->addLayout(nameRow);

    auto *childRow = new QHBoxLayout;
    m_children = new QListWidget(this);
    m_children->setObjectName(QStringLiteral("Kinderliste"));
    childRow->addWidget(m_children, 1);
    auto *childButtons = new QVBoxLayout;
    // Builds one button in the child column; the texts are marked with QT_TR_NOOP and translated
    // by tr at run time. The lambda captures childButtons by reference and is used only while the
    // constructor runs.
    const auto button = [&](const char *text, const char *name, void (ClassDialog::*action)()) {
        auto *b = new QPushButton(tr(text), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, action);
        childButtons->addWidget(b);
    };
    button(QT_TR_NOOP("Kind hinzufügen …"), "KindHinzufuegen", &ClassDialog::addChild);
    button(QT_TR_NOOP("Kind umbenennen …"), "KindUmbenennen", &ClassDialog::renameChild);
    button(QT_TR_NOOP("Kind löschen …"), "KindLoeschen", &ClassDialog::removeChild);
    button(QT_TR_NOOP("Auskunft speichern …"), "Auskunft", &ClassDialog::disclose);
    button(QT_TR_NOOP("Klassenübersicht …"), "Uebersicht", &ClassDialog::showOverview);
    childButtons->addStretch();
    childRow->addLayout(childButtons);
    layout->addLayout(childRow, 1);

    auto *keepRow = new QHBoxLayout;
    keepRow->addWidget(new QLabel(tr("Übungsverlauf löschen, wenn älter als"), this));
    m_retention = new QSpinBox(this);
    m_retention->setObjectName(QStringLiteral("Aufbewahrung"));
    m_retention->setRange(0, 60);
    // A value of 0 reads "nie" through the special value text.
    m_retention->setSpecialValueText(tr("nie"));
    m_retention->setSuffix(tr(" Monate"));
    keepRow->addWidget(m_retention);
    keepRow->addStretch();
    layout->addLayout(keepRow);
    // Saves on editingFinished (Enter or focus loss), not on each step. fill()'s setValue doesn't
    // emit this signal, so loading the stored value never writes it back.
    connect(m_retention, &QSpinBox::editingFinished, this, [this] {
        if (ClassStore *s = m_room.store())
            s->setRetentionMonths(m_retention->value());
    });

    auto *bottom = new QHBoxLayout;
    auto *removeAll = new QPushButton(tr("Ganze Klasse löschen …"), this);
    removeAll->setObjectName(QStringLiteral("KlasseLoeschen"));
    connect(removeAll, &QPushButton::clicked, this, &ClassDialog::removeClass);
    bottom->addWidget(removeAll);
    bottom->addStretch();
    auto *close = new QPushButton(tr("Schließen"), this);
    close->setObjectName(QStringLiteral("Schliessen"));
    connect(close, &QPushButton::clicked, this, &ClassDialog::accept);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(520, 420);
    fill();
}

void ClassDialog::fill()
{
    // Reads the id before clear() deletes the items. The item with the same id is selected again;
    // if none has it, nothing is selected.
    const qint64 selected = selectedChild();
    m_name->setText(m_room.className());
    m_children->clear();
    for (const ChildEntry &child : m_room.children()) {
        auto *item = new QListWidgetItem(child.name, m_children);
        item->setData(Qt::UserRole, child.id);
        // The child's colour shows as the item's swatch.
        item->setData(Qt::DecorationRole, QColor(child.colour));
        if (child.id == selected)
            m_children->setCurrentItem(item);
    }
    // With no store the spin box keeps its previous value.
    if (ClassStore *s = m_room.store())
        m_retention->setValue(s->retentionMonths());
}

qint64 ClassDialog::selectedChild() const
{
    const QListWidgetItem *item = m_children->currentItem();
    // Returns −1 when nothing is selected; callers test for a negative id.
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

void ClassDialog::renameClass()
{
    ClassStore *s = m_room.store();
    if (s && s->renameClass(m_name->text()))
        Q_EMIT m_room.classChanged();
    // Runs even when the rename fails, so the stored name goes back into the field.
    fill();
}

void ClassDialog::addChild()
{
    const std::optional<QString> name =
        m_dialogs.input(tr("Vorname oder Fantasiename des Kindes:"), tr("Kind hinzufügen"), QString());
    ClassStore *s = m_room.store();
    // A cancelled input and a blank or whitespace-only name never reach the store.
    if (name && !name->trimmed().isEmpty() && s && s->addChild(*name))
        Q_EMIT m_room.classChanged();
    fill();
}

void ClassDialog::renameChild()
{
    const qint64 child = selectedChild();
    if (child < 0)
        return;
    // currentItem isn't null here, since selectedChild found one; the input starts with the
    // current name.
    const std::optional<QString> name = m_dialogs.input(tr("Neuer Name des Kindes:"),
                                                        tr("Kind umbenennen"),
                                                        m_children->currentItem()->text());
    ClassStore *s = m_room.store();
    if (name && s && s->renameChild(child, *name))
        Q_EMIT m_room.classChanged();
    fill();
}

void ClassDialog::removeChild()
{
    const qint64 child = selectedChild();
    if (child < 0)
        return;
    const Answer answer = m_dialogs.question(
        tr("Kind löschen"),
        tr("„%1“ mit allem, was über das Kind gespeichert ist, endgültig löschen?")
            .arg(m_children->currentItem()->text()),
        MessageIcon::Warning, Answer::No);
    // The question defaults to No, and the deletion goes through the room rather than straight to
    // the store.
    if (answer == Answer::Yes)
        m_room.removeChild(child);
    fill();
}

void ClassDialog::disclose()
{
    const qint64 child = selectedChild();
    ClassStore *s = m_room.store();
    // Without a selected child or a store nothing happens, and no message is shown.
    if (child < 0 || !s)
        return;
    const QString name = m_children->currentItem()->text();
    const std::optional<QString> file = m_dialogs.saveFileName(
        tr("Auskunft speichern"), QDir::home().filePath(tr("Auskunft %1.txt").arg(name)),
        tr("Textdateien (*.txt)"));
    if (!file)
        return;
    QFile out(*file);
    // Truncate overwrites an existing file, and the text is written as UTF-8. A failed open or a
    // write returning −1 both lead to the warning.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(s->disclosure(child).toUtf8()) < 0) {
        m_dialogs.message(tr("Auskunft"), tr("Die Datei „%1“ kann nicht geschrieben werden.").arg(*file),
                          MessageIcon::Warning);
        return;
    }
    m_dialogs.message(tr("Auskunft"), tr("Die Auskunft über „%1“ steht in „%2“.").arg(name, *file),
                      MessageIcon::Information);
}

void ClassDialog::removeClass()
{
    const Answer answer = m_dialogs.question(
        tr("Klasse löschen"),
        tr("Die ganze Klasse „%1“ mit allen Kindern und allem Gespeicherten endgültig löschen?")
            .arg(m_room.className()),
        MessageIcon::Warning, Answer::No);
    if (answer != Answer::Yes)
        return;
    m_room.removeClass();
    // Closes with Accepted once the class is gone.
    QDialog::accept();
}

void ClassDialog::showOverview()
{
    // Runs the overview modally on the stack; exec returns when it closes, and the object ends
    // with this call.
    ClassOverview overview(m_room, m_services, this);
    overview.exec();
}
