#pragma once
// "Módulo de Borrifação - Produção do digitador" (Rel:ROI02): each typist's spraying bulletins
// by operation and district, with the bulletins and houses per typist and the bulletins per
// district.

#include "platform/report/PageModel.h"
#include "spraying/records/bulletins/TypistProductivity.h"

#include <QString>

class QWidget;

namespace vetra::db {
class Database;
}

class TfrmRelBorProducaoDigit
{
public:
    // What the selection chose: the rows' filter and the texts of its lists for the header.
    struct Selection
    {
        vetra::spraying::TypistProductivityFilter filter;
        QString operationText;
        QString districtText;
    };

    TfrmRelBorProducaoDigit(vetra::db::Database &db, const Selection &selection);

    // The header's period line: the operation between double quotes, " de ", the first and " a "
    // the last date.
    QString periodLine() const;
    vetra::report::PageModel build() const;
    void preview(QWidget *parent) const;

private:
    vetra::db::Database &m_db;
    Selection m_selection;
};
