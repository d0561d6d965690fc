/*
 * Ties a Qt translator to the object's lifetime, with FInstalled telling the destructor whether
 * there is anything to remove.
 */
#include "support/gui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::QtTranslations() : QtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

QtTranslations::QtTranslations(const QString& folder)
{
    FInstalled = FTranslator.load(QStringLiteral("qtbase_ru"), folder) &&
                 QCoreApplication::installTranslator(&FTranslator);
}

QtTranslations::~QtTranslations()
{
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
}
