/*
 * Builds and shows the daily spraying bulletin printout from a request handed over by the calling
 * screen. The constructor lays out an empty printout until receive arrives. receive then has read
 * collect the server time, the operation line from the session and the bulletin rows from the
 * database, and has layout turn that into a page model. In that model each bulletin is a group
 * with two header bands, followed by a sub-detail that lists that bulletin's sprayed houses. Each
 * receive rebuilds the whole model.
 */
#include "spraying/bulletin/TfrmBoletimBorrifacao.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/TextFit.h"
#include "platform/ui/Formats.h"

#include <memory>

using vetra::spraying::BulletinPrintout;
using vetra::spraying::BulletinPrintRequest;
using vetra::spraying::BulletinPrintRow;
using vetra::spraying::SprayedHouseLine;

namespace {

const QString title = QStringLiteral("Boletim Diário");

// One row per bulletin, in the order of the list. The group key and the house sub-detail both find
// a bulletin again by its row index, so this table and the bulletins list must stay in the same
// order.
vetra::report::MemoryTable bulletinRows(const QList<BulletinPrintRow> &bulletins)
{
    vetra::report::MemoryTable table({QStringLiteral("numbole"), QStringLiteral("area"), QStringLiteral("agente"),
                                      QStringLiteral("datborr"), QStringLiteral("semepid"), QStringLiteral("categoria")});
    for (const BulletinPrintRow &b : bulletins)
        table.addRow({b.numbole, b.area, b.agent, b.datborr, b.semepid, b.category});
    return table;
}

// These column names must match the field names that the house detail band binds in layout.
std::shared_ptr<const vetra::report::DataSource> houseRows(const BulletinPrintRow &bulletin)
{
    auto table = std::make_shared<vetra::report::MemoryTable>(QStringList{
        QStringLiteral("seqbole"), QStringLiteral("nomprop"), QStringLiteral("situacao"), QStringLiteral("endereco")});
    for (const SprayedHouseLine &h : bulletin.houses)
        table->addRow({h.seqbole, h.nomprop, h.situation, h.address});
    return table;
}

} // namespace

// layout({}) gives the page model of an empty printout, so the preview has a model before receive
// replaces it.
TfrmBoletimBorrifacao::TfrmBoletimBorrifacao(QWidget *parent)
    : vetra::report::ReportPreview(layout({}), parent)
{
    setObjectName(QStringLiteral("frmBoletimBorrifacao"));
    setWindowTitle(title);
}

void TfrmBoletimBorrifacao::receive(const BulletinPrintRequest &request)
{
    // Reads through the main connection and replaces the whole model on every call.
    setModel(layout(read(vetra::db::mainConnection(), request)));
}

BulletinPrintout TfrmBoletimBorrifacao::read(vetra::db::Database &db, const BulletinPrintRequest &request)
{
    const vetra::framework::Session &s = vetra::framework::session();
    BulletinPrintout out;
    // The print time comes from the database server, not the local clock.
    out.printedAt = vetra::ui::formatDateTime(db.serverNow());
    // The session's operation description and its start and end dates, joined with fixed text.
    out.operationLine = s.vDesOper3 + QStringLiteral(" Período de") + s.vDatInicOper2 + QStringLiteral(" a ")
                        + s.vDatFimOper2 + QStringLiteral(".");
    out.bulletins = vetra::spraying::readBulletinPrintRows(db, request.bulletins);
    return out;
}

vetra::report::PageModel TfrmBoletimBorrifacao::layout(const BulletinPrintout &printout)
{
    vetra::report::Report report(title);
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    const double width = report.contentSize().width();

    vetra::report::Band &top = report.titleBand().setHeight(30);
    top.addLabel({width - 50, 0, 50, 5}, printout.printedAt).setAlignment(Qt::AlignRight);
    top.addLabel({0, 0, 100, 6}, QStringLiteral("Vetra - Zelmora")).setBold();
    top.addLabel({0, 7, 100, 6}, QStringLiteral("KIRVANTE")).setBold();
    top.addLabel({0, 14, width, 7}, title).setBold().setFontSize(12).setAlignment(Qt::AlignHCenter);
    top.addLabel({0, 22, width, 6}, printout.operationLine).setAlignment(Qt::AlignHCenter);

    // A bulletin's two header lines are bands of their own: where the area, the agents or the week
    // need more lines their band grows, and what follows moves down. Each line keeps a little room
    // above it, under a line that grew too.
    constexpr double gap = 1;
    // The group key is the row index itself, so every row starts a new group. Each bulletin gets
    // its own first header band even when two bulletins hold the same values.
    vetra::report::Band &first =
        report.addGroup([](const vetra::report::DataSource &, int row) { return QVariant(row); }).header().setHeight(7);
    first.addLine({0, 0.5}, {width, 0.5});
    first.addLabel({0, 2, 24, 5}, QStringLiteral("Cód. Boletim:")).setBold();
    first.addField({24, 2, 20, 5}, QStringLiteral("numbole"));
    first.addLabel({46, 2, 12, 5}, QStringLiteral("Área:")).setBold();
    first.addField({58, 2, 80, 5}, QStringLiteral("area")).setAutoStretch();
    first.addLabel({140, 2, 22, 5}, QStringLiteral("Ag. Sanit.:")).setBold();
    first.addField({162, 2, width - 162, 5}, QStringLiteral("agente")).setAutoStretch();
    // The detail band prints once per bulletin, right under its group header, and carries the
    // second header line.
    vetra::report::Band &second = report.detail().setHeight(7);
    second.addLabel({0, gap, 30, 5}, QStringLiteral("Data Borrifação:")).setBold();
    second.addField({30, gap, 24, 5}, QStringLiteral("datborr"));
    second.addLabel({56, gap, 24, 5}, QStringLiteral("Seman. Epid.:")).setBold();
    second.addField({80, gap, 40, 5}, QStringLiteral("semepid")).setAutoStretch();
    second.addLabel({122, gap, 18, 5}, QStringLiteral("Categoria:")).setBold();
    second.addField({140, gap, width - 140, 5}, QStringLiteral("categoria")).setAutoStretch();

    // The lambda captures this local copy by value, so the callback does not rely on printout
    // after this call returns.
    const QList<BulletinPrintRow> bulletins = printout.bulletins;
    // For bulletin row n, the callback returns the houses of bulletins.at(n), built fresh by
    // houseRows.
    vetra::report::SubDetail &houses = report.addSubDetail(
        [bulletins](const vetra::report::DataSource &, int row) { return houseRows(bulletins.at(row)); });
    // Keeps the house section, with its titles, for a bulletin that has no houses.
    houses.setPrintIfEmpty();
    const double xOwner = 25, xSituation = 95, xAddress = 185;
    // Height 6 - gap = 5. The titles sit 0.5 down, and each house row then adds its own gap at its
    // top.
    vetra::report::Band &titles = houses.header().setHeight(6 - gap);
    titles.addLabel({0, 0.5, xOwner, 5}, QStringLiteral("Seguência:")).setBold();
    titles.addLabel({xOwner, 0.5, xSituation - xOwner, 5}, QStringLiteral("Proprietário:")).setBold();
    titles.addLabel({xSituation, 0.5, xAddress - xSituation, 5}, QStringLiteral(" Situação: ")).setBold();
    titles.addLabel({xAddress, 0.5, width - xAddress, 5}, QStringLiteral("Endereço:")).setBold();
    vetra::report::Band &line = houses.detail().setHeight(5);
    // A value wraps short of the next column, by the gap texts keep between them.
    const auto cell = [&line](double left, double right, const QString &field) {
        // Example for nomprop: left 25 and right 95 give a box 70 - kTextGap wide and 5 - 1 = 4
        // high, starting 1 down.
        line.addField({left, gap, right - left - vetra::report::kTextGap, 5 - gap}, field)
            .setFontSize(8)
            .setAutoStretch();
    };
    cell(0, xOwner, QStringLiteral("seqbole"));
    cell(xOwner, xSituation, QStringLiteral("nomprop"));
    cell(xSituation, xAddress, QStringLiteral("situacao"));
    cell(xAddress, width, QStringLiteral("endereco"));

    vetra::report::Band &footer = report.pageFooter().setHeight(7);
    footer.addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight);

    // These rows drive the groups and detail bands, and their indices match bulletins for the
    // sub-detail callback.
    return report.layout(bulletinRows(bulletins));
}
