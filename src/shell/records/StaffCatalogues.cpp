/*
 * Fills a caller's Query with the fixed SELECT text of each catalogue list. It also opens the
 * report districts query itself, and hands the catalogue reports back as SQL plus a map of bound
 * values for the report side to run. The select functions only set the text, so the caller decides
 * when to open, and none of them binds a parameter.
 */
#include "shell/records/StaffCatalogues.h"

#include "platform/db/Query.h"

namespace vetra::shell {

void StaffCatalogues::selectDistricts(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select CodDistrito, Descricao from distrito order by CodDistrito"));
}

void StaffCatalogues::selectCompanies(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select codEmpresa, razaoSocial, nomeFantasia from Empresa order by nomeFantasia"));
}

void StaffCatalogues::selectPositions(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select CodCargo, Descricao from cargo order by Descricao"));
}

void StaffCatalogues::selectProfilesInUse(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select CodUsuarioGrupo, Nome from UsuarioGrupo where ind_inativo = 'NAO' order by Nome"));
}

void StaffCatalogues::selectCouncils(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select Id_conselho, Nome from conselho order by Nome"));
}

void StaffCatalogues::selectStreetTypes(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select Tip_logr, Des_tip_logr from padrao.tipoLogradouro order by Des_tip_logr"));
}

void StaffCatalogues::selectCoverageAreas(vetra::db::Query &query)
{
    query.setSql(QStringLiteral("select COD_AREA_ABRN, DES_AREA_ABRN from padrao.AreaAbrang order by DES_AREA_ABRN"));
}

void StaffCatalogues::openReportDistricts(vetra::db::Query &q, const QVariant &district)
{
    // Closing and clearing first lets the same query be reopened for another district: the lines
    // added below then replace the earlier statement instead of following it.
    q.close();
    q.clear();
    q.add(QStringLiteral("select codJVX, Descricao from distrito"));
    q.add(QStringLiteral("where CodDistrito <> 10"));
    // With a district such as 3 the statement reads "where CodDistrito <> 10 and codJVX = :pcodjvx
    // order by codJVX" with 3 bound; a null one keeps only the unit 10 exclusion.
    if (!district.isNull()) {
        q.add(QStringLiteral("and codJVX = :pcodjvx"));
        q.bind(QStringLiteral("pcodjvx"), district);
    }
    q.add(QStringLiteral("order by codJVX"));
    q.open();
}

StaffCatalogues::Statement StaffCatalogues::bondsReport()
{
    // No parameters, so the map is empty; the same holds for the next two reports.
    return {QStringLiteral("select CodVinculo, descricao, observacao from vinculo order by CodVinculo"), {}};
}

StaffCatalogues::Statement StaffCatalogues::positionsReport()
{
    return {QStringLiteral("select CodCargo, Descricao, CodigoCargo, Atribuicao from Cargo order by CodCargo"), {}};
}

StaffCatalogues::Statement StaffCatalogues::companiesReport()
{
    return {QStringLiteral("select codEmpresa, razaoSocial, nomeFantasia, CNPJ, telefone1 from Empresa "
                           "order by codEmpresa"),
            {}};
}

StaffCatalogues::Statement StaffCatalogues::companyReport(const QVariant &codEmpresa)
{
    // The only report with a bound value: the map key carries no colon and matches :pcodEmpresa in
    // the text.
    return {QStringLiteral("select * from Empresa where codEmpresa = :pcodEmpresa"),
            {{QStringLiteral("pcodEmpresa"), codEmpresa}}};
}

} // namespace vetra::shell
