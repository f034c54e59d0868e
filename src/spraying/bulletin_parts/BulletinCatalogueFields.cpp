/*
 * Owns the category and incident combos and the free-text incident editor of a bulletin header,
 * all three bound to the header query. The combos are filled once, at construction, from the
 * catalogue readers. Choosing "OUTROS" as the incident makes the free-text field editable, and
 * followIncident reapplies this on every combo change. check returns the first missing value,
 * startNew seeds a new header's incident, and categoryText supplies the shown category name for
 * the save.
 */
#include "spraying/bulletin_parts/BulletinCatalogueFields.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"

namespace vetra::spraying {

namespace {
const QString categoryColumn = QStringLiteral("id_Borrifacao_Categoria");
const QString incidentColumn = QStringLiteral("id_intercorrencia");
} // namespace

BulletinCatalogueFields::BulletinCatalogueFields(QWidget *screen, vetra::db::Query &header)
    : QObject(screen)
    , m_screen(screen)
    , m_header(header)
{
    // Each item shows the catalogue name and carries the catalogue id as its data. bind then ties
    // the combo to the header column.
    const auto catalogue = [&](const char *name, const QList<CatalogueRow> &list, const QString &column) {
        auto *combo = new vetra::ui::DbComboBox(screen);
        combo->setObjectName(QString::fromLatin1(name));
        for (const CatalogueRow &row : list)
            combo->addItem(row.name, row.id);
        combo->bind(header, column);
        return combo;
    };
    // Only active categories fill the category combo.
    dblCategoria = catalogue("dblCategoria", activeCategories(header.database()), categoryColumn);
    dblIntercorrencia = catalogue("dblIntercorrencia", incidents(header.database()), incidentColumn);
    dbeOutrasIntercorrencias = new vetra::ui::DbEdit(screen);
    dbeOutrasIntercorrencias->setObjectName(QStringLiteral("dbeOutrasIntercorrencias"));
    dbeOutrasIntercorrencias->setUpperCase(false);
    dbeOutrasIntercorrencias->setMaxLength(255);
    dbeOutrasIntercorrencias->bind(header, QStringLiteral("outra_intercorrencia"));
    connect(dblIntercorrencia, &QComboBox::currentIndexChanged, this, [this] { followIncident(); });
}

void BulletinCatalogueFields::layOut(vetra::framework::FormBuilder &rows) const
{
    rows.row({{QStringLiteral("Categoria:"), dblCategoria, 3}})
        .row({{QStringLiteral("Intercorrencia:"), dblIntercorrencia, 3}})
        .row({{QStringLiteral("Descrição de outras intercorrências:"), dbeOutrasIntercorrencias, 3}});
}

bool BulletinCatalogueFields::otherIncident() const
{
    // The displayed text is trimmed and compared with case, so " OUTROS " matches but "Outros"
    // does not.
    return dblIntercorrencia->currentText().trimmed() == QLatin1String("OUTROS");
}

void BulletinCatalogueFields::followIncident()
{
    const bool other = otherIncident();
    // Unless OUTROS is chosen, the field is read-only through its link, takes no focus and gets
    // the screen's Midlight colour as base. Otherwise it gets the screen's Base colour.
    dbeOutrasIntercorrencias->link().setReadOnly(!other);
    dbeOutrasIntercorrencias->setFocusPolicy(other ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = dbeOutrasIntercorrencias->palette();
    const QPalette &screen = m_screen->palette();
    pal.setColor(QPalette::Base, other ? screen.color(QPalette::Base) : screen.color(QPalette::Midlight));
    dbeOutrasIntercorrencias->setPalette(pal);
}

std::optional<FieldRefusal> BulletinCatalogueFields::check() const
{
    // A null column and no selected item both count as missing. The order is incident, then its
    // description, then category.
    if (m_header.field(incidentColumn).isNull() || dblIntercorrencia->currentIndex() < 0)
        return FieldRefusal{dblIntercorrencia, QStringLiteral("Falta selecionar a intercorrência.")};
    if (otherIncident() && dbeOutrasIntercorrencias->text().trimmed().isEmpty())
        return FieldRefusal{dbeOutrasIntercorrencias, QStringLiteral("Falta descrever a intervorrência.")};
    // Every header has a category: its code is derived from it on every save.
    if (m_header.field(categoryColumn).isNull() || dblCategoria->currentIndex() < 0)
        return FieldRefusal{dblCategoria, QStringLiteral("Falta selecionar a categoria.")};
    return std::nullopt;
}

QString BulletinCatalogueFields::categoryText() const
{
    // The shown name, not the id, is what fillHeader receives.
    return dblCategoria->currentText();
}

void BulletinCatalogueFields::startNew()
{
    // Only the incident column is set, so the category stays empty until chosen and check still
    // asks for it.
    m_header.field(incidentColumn).setValue(noIncident);
}

} // namespace vetra::spraying
