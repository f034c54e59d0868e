#pragma once
// The lists the staff and company registers choose from and the catalogue reports print: the
// districts, companies, positions, profiles in use, councils, the standard street types and
// coverage areas, and the bonds.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vetra::db {
class Query;
}

namespace vetra::shell {

class StaffCatalogues
{
public:
    // The lists' statements into query (not opened).
    // CodDistrito, Descricao by code.
    static void selectDistricts(vetra::db::Query &query);
    // codEmpresa, razaoSocial, nomeFantasia by trade name.
    static void selectCompanies(vetra::db::Query &query);
    // CodCargo, Descricao by description.
    static void selectPositions(vetra::db::Query &query);
    // CodUsuarioGrupo, Nome of the profiles in use, by name.
    static void selectProfilesInUse(vetra::db::Query &query);
    // Id_conselho, Nome by name.
    static void selectCouncils(vetra::db::Query &query);
    // Tip_logr, Des_tip_logr of the standard street types, by name.
    static void selectStreetTypes(vetra::db::Query &query);
    // COD_AREA_ABRN, DES_AREA_ABRN of the standard coverage areas, by name.
    static void selectCoverageAreas(vetra::db::Query &query);

    // The districts the user report groups by (not the laboratory, unit 10), by code: all of
    // them for a null district, else the one with that codJVX. Opened.
    static void openReportDistricts(vetra::db::Query &query, const QVariant &district);

    // The catalogue reports' statements and their bound values.
    struct Statement
    {
        QString sql;
        QVariantMap params;
    };
    static Statement bondsReport();
    static Statement positionsReport();
    static Statement companiesReport();
    static Statement companyReport(const QVariant &codEmpresa);
};

} // namespace vetra::shell
