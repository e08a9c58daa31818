/*
 * Installs Qt's Russian catalogue from the Qt translations folder.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace volnaris::platform {

void InstallQtTranslations(QCoreApplication& app) {
    // The application owns the translator, which must stay alive while installed; after a failed
    // load it is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace volnaris::platform
