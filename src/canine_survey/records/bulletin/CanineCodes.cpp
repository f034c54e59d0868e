/*
 * Holds the fixed category and result-code lists as function-local statics, built on first use and
 * returned by reference, so every caller shares one instance. category() searches the category
 * list in order and hands back a pointer into that static list, which stays valid for the
 * program's life.
 */
#include "canine_survey/records/bulletin/CanineCodes.h"

namespace vetra::canine_survey {

namespace {

// Builds a category whose district and central texts are the same. table and column default to
// empty, meaning the category has no area register.
BulletinCategory plain(const char *code, const QString &shown, const char *table = "", const char *column = "")
{
    return {QString::fromLatin1(code), shown, shown, QString::fromLatin1(table), QString::fromLatin1(column)};
}

} // namespace

const QList<BulletinCategory> &CanineCodes::categories()
{
    // CC is the only entry whose two texts differ, so it is written out in full. CP and every
    // later entry have no area register.
    static const QList<BulletinCategory> list{
        plain("AM", QStringLiteral("AM - Amostral"), "Amostral", "CodAmostral"),
        plain("CE", QStringLiteral("CE - Censitário"), "Censitario", "CodCen"),
        {QStringLiteral("CC"), QStringLiteral("CC - Censitário + Coleira"), QStringLiteral("CC - Censitário + Encoleiramento"),
         QStringLiteral("censitario_coleira"), QStringLiteral("id_censitario_coleira")},
        plain("RH", QStringLiteral("RH - Raio humano"), "Raio", "CodRaio"),
        plain("TC", QStringLiteral("TC - Troca de coleira"), "Troca_coleira", "id_Troca_coleira"),
        plain("CP", QStringLiteral("CP - Contra prova")),
        plain("CA", QStringLiteral("CA - Castração")),
        plain("DE", QStringLiteral("DE - Denúncia")),
        plain("IN", QStringLiteral("IN - Indeterminado")),
        plain("MO", QStringLiteral("MO - Monitorar")),
        plain("AD", QStringLiteral("AD - Adoção")),
        plain("OC", QStringLiteral("OC - Observação CCZ")),
        plain("RC", QStringLiteral("RC - Resgate CCZ")),
        plain("EN", QStringLiteral("EN - Encoleiramento")),
    };
    return list;
}

const BulletinCategory *CanineCodes::category(const QString &code)
{
    // Trimmed so that a code read from a padded column, such as "AM ", still finds its entry. The
    // comparison is case-sensitive, so "am" finds nothing.
    const QString wanted = code.trimmed();
    for (const BulletinCategory &c : categories()) {
        if (c.code == wanted)
            return &c;
    }
    // Reached for an unknown, blank or lower-case code.
    return nullptr;
}

const QStringList &CanineCodes::resultCodes()
{
    static const QStringList codes{QStringLiteral("PO"), QStringLiteral("NE"), QStringLiteral("MO"),
                                   QStringLiteral("IN"), QStringLiteral("NR"), QStringLiteral("TR"),
                                   QStringLiteral("AI"), QStringLiteral("DV"), QStringLiteral("RE")};
    return codes;
}

} // namespace vetra::canine_survey
