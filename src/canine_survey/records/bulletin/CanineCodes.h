#pragma once
// The bulletin categories (catboletim) with their shown texts and the register that holds a
// bulletin's area code (RaioCensitario), and the final-result codes of a sample (resultamostra).
// The database keeps only the two-letter codes.

#include <QList>
#include <QString>
#include <QStringList>

namespace vetra::canine_survey {

struct BulletinCategory
{
    QString code;         // "AM"
    QString shown;        // "AM - Amostral" (district users' text where the two levels differ)
    QString shownCentral; // the central level's text
    QString areaTable;    // register of the area code; empty when the category has none
    QString areaColumn;
};

class CanineCodes
{
public:
    static const QList<BulletinCategory> &categories();
    // Nullptr for a code that is not a category.
    static const BulletinCategory *category(const QString &code);
    // "PO" positive, "NE" negative, "MO" monitor, "IN" indeterminate, "NR" not reactive, "TR"
    // technique not performed, "AI" unsuitable sample, "DV" sample returned, "RE" reactive.
    static const QStringList &resultCodes();
};

} // namespace vetra::canine_survey
