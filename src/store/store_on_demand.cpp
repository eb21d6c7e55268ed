/*
 * Finds the class file and opens the store for it only when first asked, by loading a library that
 * sits next to the program and calling the function it exports. The path comes from a system-wide
 * settings file if one names it, else from a fixed name under the user's data folder. Until
 * store() has succeeded, classMayExist answers from whether the file exists; after that it asks
 * the store.
 */
#include "store/store_on_demand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QStandardPaths>

namespace {

struct StoreText
{
    Q_DECLARE_TR_FUNCTIONS(StoreOnDemand)
};

using OpenStore = ClassStore *(*)(const QString &file);

QString libraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(MALRECHNEN_STORE_LIBRARY));
}

} // namespace

QString classFilePath()
{
    const QSettings school(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("malrechnen"),
                           QStringLiteral("malrechnen"));
    // A missing key or an empty value falls back to the per-user location.
    const QString placed = school.value(QStringLiteral("Klasse/Datei")).toString();
    if (!placed.isEmpty())
        return QDir::cleanPath(placed);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("malrechnen/klasse.sqlite"));
}

StoreOnDemand::StoreOnDemand(const QString &file)
    : m_file(file)
    , m_library(libraryPath())
{
}

StoreOnDemand::~StoreOnDemand() = default;

bool StoreOnDemand::classMayExist() const
{
    return m_store ? m_store->hasClass() : QFileInfo::exists(m_file);
}

ClassStore *StoreOnDemand::store(QString *failure)
{
    if (m_store)
        return m_store.get();
    // The library stays loaded for the rest of the run.
    QLibrary library(m_library);
    const auto open = reinterpret_cast<OpenStore>(library.resolve("malrechnenOpenStore"));
    // A library that cannot be loaded or lacks the function leaves m_store empty, so the next call
    // tries again; only a caller that passed `failure` gets the message.
    if (!open) {
        if (failure)
            *failure = StoreText::tr("Die Klasse kann nicht geöffnet werden, weil ein Teil von Malrechnen fehlt "
                                     "(„%1“). Bitte das Programm neu installieren.")
                           .arg(QFileInfo(m_library).fileName());
        return nullptr;
    }
    // A null store from the function also comes back as null, with no message.
    m_store.reset(open(m_file));
    return m_store.get();
}
