#pragma once
// "Reação de quadras cadastradas": the blocks of a selection, grouped by district and by
// coverage area (each area on a new page) with the count of blocks of each.

#include "platform/report/PageModel.h"

#include <QString>
#include <optional>

class QWidget;

class Tfrmzk740008_Rel_Quadra
{
public:
    // What the report selection chose; an empty value takes every row.
    struct Selection
    {
        std::optional<int> district;
        std::optional<int> area;
        std::optional<int> tipo;
        std::optional<int> status;
        std::optional<int> ciclo;
        // The parameter line printed at the foot of each page ("Parametros:/...").
        QString qrlCabecalho = QStringLiteral("Parametros:");
    };

    explicit Tfrmzk740008_Rel_Quadra(const Selection &selection);

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;

private:
    Selection m_selection;
};
