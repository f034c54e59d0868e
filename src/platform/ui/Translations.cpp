/*
 * Installs Qt's Brazilian Portuguese base translation once per application. A translator child
 * with a fixed object name marks that it is done; a failed load or install deletes it and returns
 * false.
 */
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vetra::ui {

bool installPortugueseTranslations(QApplication &app)
{
    const QString name = QStringLiteral("vetraQtTranslation");
    if (app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace vetra::ui
