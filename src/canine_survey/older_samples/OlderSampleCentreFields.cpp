/*
 * Builds the centre's district and category combos on the screen, fills them from the health
 * districts and the centre categories, and leaves both disabled so they only show what a loaded
 * sample holds. show maps a stored row onto their indexes, clear leaves both with nothing chosen,
 * and typedInto hands their texts to the typed record. On an insert, a hidden combo yields an
 * empty text.
 */
#include "canine_survey/older_samples/OlderSampleCentreFields.h"

#include "canine_survey/bulletin/SampleParts.h"
#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "framework/FormBuilder.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace vetra::canine_survey {

namespace {

// The districts of the centre's combo: code, " - D.S." and name.
QStringList districts()
{
    QStringList items;
    for (const QString &district : vetra::registers::HealthDistricts::items()) {
        // The name is what follows the first '-', with a leading "D. S." prefix removed so it is
        // not written twice, while the code is the first four characters; "1000 - D. S. Centro"
        // becomes "1000 - D.S. Centro".
        QString name = district.mid(district.indexOf(QLatin1Char('-')) + 1).trimmed();
        name.remove(QRegularExpression(QStringLiteral("^D\\.\\s*S\\.\\s*")));
        items << district.left(4) + QStringLiteral(" - D.S. ") + name;
    }
    return items;
}

} // namespace

OlderSampleCentreFields::OlderSampleCentreFields(QWidget *screen)
{
    dbcDistrito = new QComboBox(screen);
    dbcDistrito->setObjectName(QStringLiteral("dbcDistrito"));
    dbcDistrito->addItems(districts());
    // An empty item is added after all the districts.
    dbcDistrito->addItem(QString());
    dbcCategoria = new QComboBox(screen);
    dbcCategoria->setObjectName(QStringLiteral("dbcCategoria"));
    for (const QString &code : centreCategories())
        dbcCategoria->addItem(CanineCodes::category(code)->shown);
    clear();
    dbcDistrito->setEnabled(false);
    dbcCategoria->setEnabled(false);
}

void OlderSampleCentreFields::addRow(vetra::framework::FormBuilder &grid)
{
    grid.row({{QStringLiteral("Distrito (p/ CCZ)"), dbcDistrito, 3},
              {QStringLiteral("Categoria (p/ CCZ)"), dbcCategoria}});
    // lblCategoria is set only here, so hideCategory needs addRow to have run first.
    lblCategoria = grid.labelOf(dbcCategoria);
}

void OlderSampleCentreFields::show(vetra::db::Query &row)
{
    const QString district = row.field(QStringLiteral("CCZDistrito")).asString().trimmed();
    const QChar digit = district.isEmpty() ? QChar() : district.at(0);
    // Only a first digit from 1 to 9 selects a district, at index digit minus one: a stored "3000"
    // picks the third item. An empty or other value shows nothing chosen.
    dbcDistrito->setCurrentIndex(digit >= QLatin1Char('1') && digit <= QLatin1Char('9') ? digit.digitValue() - 1 : -1);
    dbcCategoria->setCurrentIndex(
        centreCategories().indexOf(row.field(QStringLiteral("CCZCategoria")).asString().trimmed().left(2)));
}

void OlderSampleCentreFields::clear()
{
    dbcDistrito->setCurrentIndex(-1);
    dbcCategoria->setCurrentIndex(-1);
}

void OlderSampleCentreFields::hideCategory()
{
    dbcCategoria->hide();
    lblCategoria->hide();
}

void OlderSampleCentreFields::typedInto(OlderSampleTyped &t, bool insert) const
{
    // On an insert, a hidden combo gives an empty text instead of what it shows.
    t.cczDistrito = insert && !dbcDistrito->isVisible() ? QString() : dbcDistrito->currentText();
    t.cczCategoria = insert && !dbcCategoria->isVisible() ? QString() : dbcCategoria->currentText();
}

} // namespace vetra::canine_survey
