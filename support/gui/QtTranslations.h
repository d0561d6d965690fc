#pragma once
// Qt's own texts (the file and print dialogs, the edit menus of text fields) in Russian while the
// module runs, as the rest of its interface: while the object lives, Qt's Russian translations
// (Debian's qt6-translations-l10n) are installed on the application, and they are removed again
// when it goes, so that a host's own application keeps its language. Without them Qt's texts stay
// as Qt has them, and nothing fails.

#include <QString>
#include <QTranslator>

class QtTranslations {
public:
    // Qt's translations are looked up in `folder`, by default where Qt keeps them.
    QtTranslations();
    explicit QtTranslations(const QString& folder);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    bool Installed() const { return FInstalled; }

private:
    QTranslator FTranslator;
    bool FInstalled = false;
};
