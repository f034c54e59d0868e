#pragma once
// The category and the incident of a spraying bulletin's header, chosen from the spraying
// catalogues (active categories, incidents): "OUTROS" asks for the incident's description, which
// is otherwise read-only. A new header starts without incident.

#include "spraying/bulletin_parts/FieldRefusal.h"

#include <QObject>
#include <optional>

namespace vetra::db {
class Query;
}
namespace vetra::framework {
class FormBuilder;
}
namespace vetra::ui {
class DbComboBox;
class DbEdit;
} // namespace vetra::ui

namespace vetra::spraying {

class BulletinCatalogueFields : public QObject
{
    Q_OBJECT

public:
    // The fields on screen, in this order, bound to the header's columns.
    BulletinCatalogueFields(QWidget *screen, vetra::db::Query &header);

    vetra::ui::DbComboBox *dblCategoria = nullptr;
    vetra::ui::DbComboBox *dblIntercorrencia = nullptr;
    vetra::ui::DbEdit *dbeOutrasIntercorrencias = nullptr;

    // A row each, the field over the three columns after its caption.
    void layOut(vetra::framework::FormBuilder &rows) const;
    // The incident and its description, then the category, as the save needs them.
    std::optional<FieldRefusal> check() const;
    QString categoryText() const;
    // A header being inserted starts without incident.
    void startNew();
    // The description is typed only for "OUTROS"; follows every change of the incident.
    void followIncident();

private:
    bool otherIncident() const;

    QWidget *m_screen;
    vetra::db::Query &m_header;
};

} // namespace vetra::spraying
