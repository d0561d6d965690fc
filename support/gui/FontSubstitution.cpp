#include "support/gui/FontSubstitution.h"

#include <QFont>

void SubstituteFonts()
{
    static bool done = false;
    if (done)
        return;
    // Fonts already resolved may keep their old match, so this has to run before a form is laid
    // out.
    done = true;
    const QString sans = QStringLiteral("DejaVu Sans");
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitution(QStringLiteral("GOST type A"), sans);
    QFont::insertSubstitution(QStringLiteral("Symbol type A"), sans);
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
}
