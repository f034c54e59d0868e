/*
 * Builds and previews the block report. build starts from BlockList's select lines and adds one
 * condition and one bound parameter for each chosen filter. It orders the rows by district, area
 * and block, then lays out a page header, two nested count groups, one detail line per block and a
 * page footer. The query and the QueryRows view of it are locals of build. Layout runs before
 * either goes out of scope, because the report reads rows straight from the open query. preview
 * calls build each time, so every preview reads the database again.
 */
#include "registers/territory/Tfrmzk740008_Rel_Quadra.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "registers/records/territory/BlockList.h"

using vetra::db::Query;

namespace {

// The rows of an open query read in place by the report: a selection may hold every block.
class QueryRows : public vetra::report::DataSource
{
public:
    // Keeps a reference, not a copy, so the query must outlive this object. In build both are
    // locals, and layout returns before either is destroyed.
    explicit QueryRows(const Query &query) : m_query(query) {}
    int rowCount() const override { return m_query.recordCount(); }
    QVariant value(int row, const QString &field) const override
    {
        const int column = m_query.fieldIndex(field);
        // A field name the query lacks, or a row outside 0..recordCount()-1, gives a null QVariant
        // instead of reaching the query.
        return column < 0 || row < 0 || row >= rowCount() ? QVariant() : m_query.value(row, column);
    }

private:
    const Query &m_query;
};

} // namespace

Tfrmzk740008_Rel_Quadra::Tfrmzk740008_Rel_Quadra(const Selection &selection)
    : m_selection(selection)
{
}

vetra::report::PageModel Tfrmzk740008_Rel_Quadra::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The printed date comes from the database server's clock, not the workstation's.
    const QDate today = db.serverNow().date();

    Query q(db);
    for (const QString &line : vetra::registers::BlockList::selectLines())
        q.add(line);
    // Each entry pairs a selection value, held by reference into m_selection, with its SQL
    // condition and parameter name. One table then drives both the text and the binding.
    const struct
    {
        const std::optional<int> &value;
        const char *condition;
        const char *param;
    } filters[] = {
        {m_selection.district, "and a.nridedis = :pnridedis", "pnridedis"},
        {m_selection.area, "and a.nrideaab = :pnrideaab", "pnrideaab"},
        {m_selection.tipo, "and b.id_zk740008_tipo = :ptipo", "ptipo"},
        {m_selection.status, "and c.id_zk740008_Status = :pstatus", "pstatus"},
        {m_selection.ciclo, "and d.id_zk740008_ciclo_vida_quadra = :pciclo", "pciclo"},
    };
    // Only values that are present add their condition, so an empty Selection lists every block.
    // The conditions must be added before the order by line, since lines are appended in sequence.
    for (const auto &f : filters) {
        if (f.value)
            q.add(QString::fromLatin1(f.condition));
    }
    // The groups need the rows of one district and of one area together.
    q.add(QStringLiteral("order by a.nridedis, a.nrideaab, a.cdquactm"));
    // Parameters are bound after all text is in place, with the same test as the conditions. Each
    // placeholder in the SQL gets a value, and none is bound that the text lacks.
    for (const auto &f : filters) {
        if (f.value)
            q.bind(QString::fromLatin1(f.param), *f.value);
    }
    q.open();

    vetra::report::Report report(QStringLiteral("Reação de quadras cadastradas"));
    const double width = report.contentSize().width();
    // Widths are in report content units, and the last column takes what is left. The first six
    // add up to 20+20+30+30+25+30 = 155, so on a content width of 190 the census sector column
    // gets 35.
    const QList<QPair<QString, double>> columns{{QStringLiteral("Quadra:"), 20},    {QStringLiteral("Setor CTM"), 20},
                                                {QStringLiteral("zona CTM"), 30},   {QStringLiteral("Tipo:"), 30},
                                                {QStringLiteral("Status"), 25},     {QStringLiteral("Ciclo:"), 30},
                                                {QStringLiteral("Setor censitário:"), width - 155}};
    // The field names are paired with columns by index in the detail loop, so this list and
    // columns must keep the same length and order.
    const QStringList fields{QStringLiteral("cdquactm"), QStringLiteral("nrsetctm"), QStringLiteral("cdzonctm"), QStringLiteral("tipo"),
                             QStringLiteral("status"),   QStringLiteral("ciclo"),    QStringLiteral("nrsetcen")};

    vetra::report::Band &header = report.pageHeader().setHeight(27);
    header.addLabel({0, 0, width / 2, 6}, QStringLiteral("Zelmora - Vetra")).setBold().setFontSize(11);
    header.addLabel({width / 2, 0, width / 2, 6}, today.toString(QStringLiteral("dd/MM/yyyy"))).setAlignment(Qt::AlignRight);
    header.addLabel({0, 8, width, 7}, QStringLiteral("Reação de quadras cadastradas")).setBold().setFontSize(12).setAlignment(Qt::AlignHCenter);
    // Titles go left to right, each starting where the previous column's width ends.
    double x = 0;
    for (const auto &[title, w] : columns) {
        header.addLabel({x, 20, w, 5}, title).setBold();
        x += w;
    }
    header.addLine({0, 26}, {width, 26});

    // The district group is added before the area group, matching the order by district, then
    // area.
    vetra::report::Group &district = report.addGroup(QStringLiteral("nridedis"));
    district.header().setHeight(7).addField({0, 1, width, 5}, QStringLiteral("nridedis")).setText(QStringLiteral("Distrito: ")).setBold();
    district.footer()
        .setHeight(7)
        .addAggregate({0, 1, width, 5}, vetra::report::Aggregate::Count)
        .setText(QStringLiteral("Total distrito: "))
        .setBold();
    vetra::report::Group &area = report.addGroup(QStringLiteral("nrideaab"));
    area.setForceNewPage();
    area.header().setHeight(7).addField({5, 1, width - 5, 5}, QStringLiteral("nrideaab")).setText(QStringLiteral("Área: ")).setBold();
    area.footer()
        .setHeight(7)
        .addAggregate({5, 1, width - 5, 5}, vetra::report::Aggregate::Count)
        .setText(QStringLiteral("Total área: "))
        .setBold();
    area.setKeepFooter();

    // The detail line reuses the column widths from zero, so each value sits under its title.
    vetra::report::Band &line = report.detail().setHeight(5);
    x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        line.addField({x, 0, columns.at(i).second, 5}, fields.at(i));
        x += columns.at(i).second;
    }

    vetra::report::Band &footer = report.pageFooter().setHeight(6);
    footer.addSystem({0, 1, 25, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag: ")).setFontSize(8);
    // The selection's parameter line, holding the chosen items, is printed at the foot of every
    // page.
    footer.addLabel({25, 1, width - 25, 5}, m_selection.qrlCabecalho).setFontSize(8);

    // rows must stay alive until layout returns, because it reads q through it.
    const QueryRows rows(q);
    return report.layout(rows);
}

void Tfrmzk740008_Rel_Quadra::preview(QWidget *parent) const
{
    // The preview is modal and returns only when the user closes it.
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
