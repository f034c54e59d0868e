/*
 * Builds the register listings 300 to 323, each from one query: districts, coverage areas, blocks,
 * streets, deposit types, agents, surveys, treatments and epidemiological weeks. Each function
 * starts a document through titled, runs its statement through selectRows and appends titles,
 * detail and footer rows. Most of them go through simpleListing, which also writes one text-copy
 * line per query row. Listings 301 and 303 open headed bands by comparing each row with the one
 * before, which relies on their statements ordering by the band columns. Listing 323 marks page
 * breaks afterwards on the finished rows.
 */
#include "larval/records/reports/LarvalReportListings.h"

#include "platform/db/DbError.h"
#include "registers/records/territory/HealthDistricts.h"

namespace vetra::larval {

namespace {

using Kind = LarvalReportRow::Kind;

// Unlike reportDocument it sets no campaign or period label; none of these listings reads the
// campaign.
LarvalReportDocument titled(const QString &code, const QString &title)
{
    LarvalReportDocument doc;
    doc.code = code;
    doc.title = title;
    return doc;
}

QList<LarvalReportCell> leftCells(const QStringList &texts, const QList<double> &widths)
{
    QList<LarvalReportCell> cells;
    // Every cell keeps the default left alignment, unlike cellsOf, and widths missing from the
    // list fall back to 20 mm.
    for (int i = 0; i < texts.size(); ++i)
        cells << LarvalReportCell{texts.at(i), widths.value(i, 20)};
    return cells;
}

// A one-query listing: titles, one detail and one text line per row, and an optional count.
void simpleListing(LarvalReportDocument &doc, const QList<QVariantList> &rows, const QStringList &titles,
                   const QList<double> &widths, const QList<int> &shortened = {})
{
    doc.titles(leftCells(titles, widths));
    for (const QVariantList &row : rows) {
        QStringList cells;
        QStringList text;
        for (int c = 0; c < row.size(); ++c) {
            // Columns named in shortened print only their first ten characters, cutting a
            // date-time to its date, while the text copy keeps the full printed value.
            cells << (shortened.contains(c) ? shortDate(row.at(c)) : printed(row.at(c)));
            text << printed(row.at(c));
        }
        doc.detail(leftCells(cells, widths));
        doc.textLine(text);
    }
}

} // namespace

LarvalReportDocument listing300(vetra::db::Database &db, const LarvalReportChoice &)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740300"), QStringLiteral("Relação de Distritos Sanitários"));
    doc.pageFooter = QStringLiteral("Página:");
    QList<QVariantList> rows;
    try {
        rows = selectRows(db, QStringLiteral("select cdideuns, nmfanuns, cdidedts from zsci.zsci0010 "
                                             "where upper(nmfanuns) like 'DISTRITO%' order by cdideuns"));
    } catch (const vetra::db::DbError &e) {
        // An unreadable address database prints an empty listing; a server that cannot be reached
        // is no unreadable database.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
    }
    simpleListing(doc, rows, {QStringLiteral("Código"), QStringLiteral("Distrito Sanitário"), QStringLiteral("Código Anterior")},
                  {25, 110, 40});
    // simpleListing always writes text lines, so they are dropped afterwards for this listing.
    doc.text.clear(); // 300 keeps no text copy
    return doc;
}

LarvalReportDocument listing301(vetra::db::Database &db, const LarvalReportChoice &choice)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740301"), QStringLiteral("Área de Abrangência"));
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select nridedis, nrideaab, dsideaab, nrantaab from zk740030 "
                       "where nridedis between :pnrinidis and :pnrfimdis order by nridedis, nrideaab"),
        {{QStringLiteral("pnrinidis"), choice.districtFirst}, {QStringLiteral("pnrfimdis"), choice.districtLast}});
    const QList<double> widths{25, 110, 40};
    int areas = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        const int district = row.at(0).toInt();
        // A heading and fresh titles start at the first row and whenever the district differs from
        // the previous row's; the area counter restarts with them.
        if (r == 0 || rows.at(r - 1).at(0).toInt() != district) {
            doc.heading(QStringLiteral("Distrito Sanitário: ") + districtLabel(district));
            doc.titles(leftCells({QStringLiteral("Código"), QStringLiteral("Área de Abrangência"), QStringLiteral("Código Antigo")},
                                 widths));
            areas = 0;
        }
        doc.detail(leftCells({printed(row.at(1)), printed(row.at(2)), printed(row.at(3))}, widths));
        doc.textLine({printed(row.at(0)), printed(row.at(1)), printed(row.at(2)), printed(row.at(3))});
        ++areas;
        // A footer closes a band at the last row or before a district change: districts 1000,
        // 1000, 2000 give footers of 2 and 1.
        if (r + 1 == rows.size() || rows.at(r + 1).at(0).toInt() != district)
            doc.footer(QStringLiteral("Nº de Áreas de Abrangência no Distrito:  ") + QString::number(areas));
    }
    return doc;
}

LarvalReportDocument listing302(vetra::db::Database &db, const LarvalReportChoice &choice)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740302"), QStringLiteral("Relação de Quarteirões por Área de Abrangência"));
    doc.previewTitle = QStringLiteral("Relação de Quarteirões por Distrito Sanitário");
    doc.headerLines << choice.districtEntry << QString::number(choice.area) + choice.areaDescription;
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen, nrsetctm from zk740008 "
                       "where nridedis = :pnridedis and nrideaab = :pnrideaab order by cdquactm"),
        {{QStringLiteral("pnridedis"), choice.districtEntry.left(4).toInt()}, {QStringLiteral("pnrideaab"), choice.area}});
    const QList<double> widths{35, 45, 45, 40};
    doc.titles(leftCells({QStringLiteral("Quarteirão"), QStringLiteral("Zona CTM"), QStringLiteral("Setor Censitário"),
                          QStringLiteral("Setor CTM")},
                         widths));
    for (const QVariantList &row : rows) {
        // The printed row leaves out the district and area already named in the header lines; the
        // text copy keeps all six columns.
        doc.detail(leftCells({printed(row.at(2)), printed(row.at(3)), printed(row.at(4)), printed(row.at(5))}, widths));
        QStringList text;
        for (const QVariant &v : row)
            text << printed(v);
        doc.textLine(text);
    }
    // The count is the number of blocks returned; an empty result still prints its titles and a
    // footer of 0.
    doc.footer(QStringLiteral("Nº de Quarteirões na Área de Abrangência:  ") + QString::number(rows.size()));
    return doc;
}

LarvalReportDocument listing303(vetra::db::Database &db, const LarvalReportChoice &choice)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740303"), QStringLiteral("Relação de Logradouros"));
    doc.a4 = true;
    doc.pageFooter = QStringLiteral("Pag.:");
    doc.textCopy = false;
    // The district names of the health district list, by district digit.
    QString names = QStringLiteral("case c.cod_ditr_sani");
    const QStringList districts = vetra::registers::HealthDistricts::items();
    for (int digit = 1; digit <= districts.size(); ++digit)
        names += QStringLiteral(" when %1 then '%2'").arg(digit).arg(districts.at(digit - 1).mid(13));
    names += QStringLiteral(" else 'Sem regional' end");
    // The house's coverage area is named by the area register of the street database.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select distinct ") + names
            + QStringLiteral(" as nom_ditr_sani, e.cod_area_abrn, e.des_area_abrn, c.nom_bair, d.num_logr, d.tip_logr, "
                             "d.nom_logr from padrao.LogradouroImovel a "
                             "left join padrao.BairroLogradouro b on a.num_logr = b.num_logr "
                             "left join padrao.Bairro c on b.num_bair = c.num_bair "
                             "inner join padrao.Logradouro d on a.num_logr = d.num_logr "
                             "left join padrao.AreaAbrang e on a.cod_area_abrn = e.cod_area_abrn "
                             "where c.tip_clss_bair = 'P' and c.cod_ditr_sani = :p "
                             "order by nom_ditr_sani, e.cod_area_abrn, c.nom_bair, d.nom_logr"),
        {{QStringLiteral("p"), choice.districtEntry.left(1).toInt()}});
    QVariant district;
    QVariant area;
    for (const QVariantList &r : rows) {
        // Clearing area makes each new district open with its own area heading, even if its first
        // area code equals the last one of the previous district.
        if (r.at(0) != district) {
            district = r.at(0);
            area = QVariant();
            doc.heading(QStringLiteral("Distrito Sanitário : ") + printed(r.at(0)));
        }
        if (r.at(1) != area || !area.isValid()) {
            area = r.at(1);
            doc.heading(QStringLiteral("Área de Abrangência : ") + printed(r.at(2)));
            doc.titles({{QStringLiteral("Código"), 30}, {QStringLiteral("Logradouro"), 80}, {QStringLiteral("Bairro"), 80}});
        }
        // The first two cells, 20 and 10 mm, sit together under the 30 mm "Código" title; the
        // street name and the neighbourhood follow under the other two titles.
        doc.detail({{printed(r.at(4)), 20}, {printed(r.at(5)), 10}, {printed(r.at(6)), 80}, {printed(r.at(3)), 80}});
    }
    return doc;
}

LarvalReportDocument listing304(vetra::db::Database &db, const LarvalReportChoice &)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740304"), QStringLiteral("Tipo de Depósitos de Larvas"));
    doc.previewTitle = QStringLiteral("Ações de Controle");
    doc.pageFooter = QStringLiteral("Página:");
    doc.repeatTitles = false; // the titles stand in the title band, on the first page only
    const QList<QVariantList> rows =
        selectRows(db, QStringLiteral("select nridedep, dsidedep from zk740020 order by nridedep"));
    simpleListing(doc, rows, {QStringLiteral("Código"), QStringLiteral("Descrição")}, {25, 120});
    doc.footer(QStringLiteral("Nº de Depósitos Cadastrados: ") + QString::number(rows.size()));
    return doc;
}

LarvalReportDocument listing320(vetra::db::Database &db, const LarvalReportChoice &choice)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740320"), QStringLiteral("Relação de Agentes Sanitários"));
    // Digit 0 names the central unit and 1 to 9 print that district's list entry; any other digit
    // adds no header line.
    if (choice.userDistrictDigit == 0)
        doc.headerLines << QStringLiteral("Distrito Sanitário: 0000 - NEBU CENTRAL");
    else if (choice.userDistrictDigit >= 1 && choice.userDistrictDigit <= 9)
        doc.headerLines << QStringLiteral("Distrito Sanitário: ")
                               + vetra::registers::HealthDistricts::items().value(choice.userDistrictDigit - 1);
    // Agents are filtered by the session's district, not by the district chosen in the dialog.
    const QList<QVariantList> rows = selectRows(
        db,
        QStringLiteral("select cdauxsan, nmauxsan, tpvinsan, cdatisan from zk740006 "
                       "where nridedis = :pNridedis order by nmauxsan"),
        {{QStringLiteral("pNridedis"), choice.userDistrict.toInt()}});
    simpleListing(doc, rows, {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Vínculo"), QStringLiteral("Perfil")},
                  {25, 100, 35, 25});
    doc.footer(QStringLiteral("Total de Agentes do Distrito: ") + QString::number(rows.size()));
    return doc;
}

LarvalReportDocument listing321(vetra::db::Database &db, const LarvalReportChoice &)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740321"), QStringLiteral("Pesquisa Larvária"));
    const QList<QVariantList> rows = selectRows(
        db, QStringLiteral("select nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes from zk740001 order by nridepes"));
    // Columns 4 and 5, the start and end dates, print cut to their first ten characters.
    simpleListing(doc, rows,
                  {QStringLiteral("Nº"), QStringLiteral("Descrição da Pesquisa"), QStringLiteral("Tipo"),
                   QStringLiteral("% de Amostra"), QStringLiteral("Data Início"), QStringLiteral("Data Fim")},
                  {15, 70, 15, 25, 30, 30}, {4, 5});
    doc.footer(QStringLiteral("Total de Pesquisas Larvárias Cadastradas: ") + QString::number(rows.size()));
    return doc;
}

LarvalReportDocument listing322(vetra::db::Database &db, const LarvalReportChoice &)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740322"), QStringLiteral("Tratamento Antivetorial"));
    const QList<QVariantList> rows = selectRows(
        db, QStringLiteral("select nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes from zk740010 order by nridetra"));
    // Columns 3 and 4, the start and end dates, print cut to their first ten characters.
    simpleListing(doc, rows,
                  {QStringLiteral("Nº"), QStringLiteral("Descrição do Tratamento"), QStringLiteral("Tipo"),
                   QStringLiteral("Data Início"), QStringLiteral("Data Fim"), QStringLiteral("Nº da Pesquisa")},
                  {15, 70, 25, 27, 27, 25}, {3, 4});
    doc.footer(QStringLiteral("Total de Tratamentos Antivetoriais Cadastrados: ") + QString::number(rows.size()));
    return doc;
}

LarvalReportDocument listing323(vetra::db::Database &db, const LarvalReportChoice &)
{
    LarvalReportDocument doc = titled(QStringLiteral("ZK740323"), QStringLiteral("Semana Epidemiológica"));
    const QList<QVariantList> rows = selectRows(
        db, QStringLiteral("select nrideano, nridesep, dsidesep, dtinisep, dtfimsep from zk740007 order by nrideano, nridesep"));
    simpleListing(doc, rows,
                  {QStringLiteral("Ano"), QStringLiteral("Nº"), QStringLiteral("Descrição"), QStringLiteral("Data Início"),
                   QStringLiteral("Data Fim")},
                  {20, 15, 80, 30, 30});
    // Each new year starts a new page.
    int detail = 0;
    // Detail rows match the query rows one to one and in order, because simpleListing adds exactly
    // one detail per row. The detail counter can therefore index rows.
    for (LarvalReportRow &row : doc.rows) {
        if (row.kind != Kind::Detail)
            continue;
        // A detail row starts a page when its year differs from the previous row's. With years A,
        // A, B, only the third row gets newPage.
        if (detail > 0 && rows.at(detail).at(0) != rows.at(detail - 1).at(0))
            row.newPage = true;
        ++detail;
    }
    return doc;
}

} // namespace vetra::larval
