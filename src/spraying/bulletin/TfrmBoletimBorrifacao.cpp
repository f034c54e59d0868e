#include "spraying/bulletin/TfrmBoletimBorrifacao.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

#include <memory>

using vetra::spraying::BulletinPrintout;
using vetra::spraying::BulletinPrintRequest;
using vetra::spraying::BulletinPrintRow;
using vetra::spraying::SprayedHouseLine;

namespace {

const QString title = QStringLiteral("Boletim Diário");

vetra::report::MemoryTable bulletinRows(const QList<BulletinPrintRow> &bulletins)
{
    vetra::report::MemoryTable table({QStringLiteral("numbole"), QStringLiteral("area"), QStringLiteral("agente"),
                                      QStringLiteral("datborr"), QStringLiteral("semepid"), QStringLiteral("categoria")});
    for (const BulletinPrintRow &b : bulletins)
        table.addRow({b.numbole, b.area, b.agent, b.datborr, b.semepid, b.category});
    return table;
}

std::shared_ptr<const vetra::report::DataSource> houseRows(const BulletinPrintRow &bulletin)
{
    auto table = std::make_shared<vetra::report::MemoryTable>(QStringList{
        QStringLiteral("seqbole"), QStringLiteral("nomprop"), QStringLiteral("situacao"), QStringLiteral("endereco")});
    for (const SprayedHouseLine &h : bulletin.houses)
        table->addRow({h.seqbole, h.nomprop, h.situation, h.address});
    return table;
}

} // namespace

TfrmBoletimBorrifacao::TfrmBoletimBorrifacao(QWidget *parent)
    : vetra::report::ReportPreview(layout({}), parent)
{
    setObjectName(QStringLiteral("frmBoletimBorrifacao"));
    setWindowTitle(title);
}

void TfrmBoletimBorrifacao::receive(const BulletinPrintRequest &request)
{
    setModel(layout(read(vetra::db::mainConnection(), request)));
}

BulletinPrintout TfrmBoletimBorrifacao::read(vetra::db::Database &db, const BulletinPrintRequest &request)
{
    const vetra::framework::Session &s = vetra::framework::session();
    BulletinPrintout out;
    out.printedAt = vetra::ui::formatDateTime(db.serverNow());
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

    vetra::report::Band &detail = report.detail().setHeight(14);
    detail.addLine({0, 0.5}, {width, 0.5});
    detail.addLabel({0, 2, 24, 5}, QStringLiteral("Cód. Boletim:")).setBold();
    detail.addField({24, 2, 20, 5}, QStringLiteral("numbole"));
    detail.addLabel({46, 2, 12, 5}, QStringLiteral("Área:")).setBold();
    detail.addField({58, 2, 80, 5}, QStringLiteral("area"));
    detail.addLabel({140, 2, 22, 5}, QStringLiteral("Ag. Sanit.:")).setBold();
    detail.addField({162, 2, width - 162, 5}, QStringLiteral("agente"));
    detail.addLabel({0, 8, 30, 5}, QStringLiteral("Data Borrifação:")).setBold();
    detail.addField({30, 8, 24, 5}, QStringLiteral("datborr"));
    detail.addLabel({56, 8, 24, 5}, QStringLiteral("Seman. Epid.:")).setBold();
    detail.addField({80, 8, 40, 5}, QStringLiteral("semepid"));
    detail.addLabel({122, 8, 18, 5}, QStringLiteral("Categoria:")).setBold();
    detail.addField({140, 8, width - 140, 5}, QStringLiteral("categoria"));

    const QList<BulletinPrintRow> bulletins = printout.bulletins;
    vetra::report::SubDetail &houses = report.addSubDetail(
        [bulletins](const vetra::report::DataSource &, int row) { return houseRows(bulletins.at(row)); });
    houses.setPrintIfEmpty();
    const double xOwner = 25, xSituation = 95, xAddress = 185;
    vetra::report::Band &titles = houses.header().setHeight(6);
    titles.addLabel({0, 0.5, xOwner, 5}, QStringLiteral("Seguência:")).setBold();
    titles.addLabel({xOwner, 0.5, xSituation - xOwner, 5}, QStringLiteral("Proprietário:")).setBold();
    titles.addLabel({xSituation, 0.5, xAddress - xSituation, 5}, QStringLiteral(" Situação: ")).setBold();
    titles.addLabel({xAddress, 0.5, width - xAddress, 5}, QStringLiteral("Endereço:")).setBold();
    vetra::report::Band &line = houses.detail().setHeight(5);
    line.addField({0, 0, xOwner, 5}, QStringLiteral("seqbole")).setFontSize(8);
    line.addField({xOwner, 0, xSituation - xOwner, 5}, QStringLiteral("nomprop")).setFontSize(8);
    line.addField({xSituation, 0, xAddress - xSituation, 5}, QStringLiteral("situacao")).setFontSize(8);
    line.addField({xAddress, 0, width - xAddress, 5}, QStringLiteral("endereco")).setFontSize(8);

    vetra::report::Band &footer = report.pageFooter().setHeight(7);
    footer.addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight);

    return report.layout(bulletinRows(bulletins));
}
