#include "spraying/bulletin/TfrmBoletimBorrifacao.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"
#include "spraying/records/SprayingBulletins.h"

#include <memory>

using vetra::spraying::BulletinPrintout;
using vetra::spraying::BulletinPrintRequest;
using vetra::spraying::BulletinPrintRow;
using vetra::spraying::SprayedHouseLine;

namespace {

const QString title = QStringLiteral("Boletim Diário");

bool filled(const QVariant &value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

QString staffName(vetra::db::Database &db, const QVariant &code, int nridedis, bool *found)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select upper(nmauxsan) as nmauxsan from zk740006"));
    q.add(QStringLiteral("where cdauxsan = :pcodigo and nridedis = :pdistrito"));
    q.bind(QStringLiteral("pcodigo"), code.toInt());
    q.bind(QStringLiteral("pdistrito"), nridedis);
    q.open();
    *found = !q.isEmpty();
    return *found ? q.field(QStringLiteral("nmauxsan")).asString().trimmed() : QString();
}

QList<SprayedHouseLine> housesOf(vetra::db::Database &db, const vetra::spraying::BulletinKey &key)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select seqbole, nomprop, SituacaoBoletim, quacarg, proutil, uniborr, motirec,"));
    q.add(QStringLiteral("tiplogr, deslogr, numende, numapto from zk740052"));
    q.add(QStringLiteral("where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
    q.add(QStringLiteral("order by seqbole"));
    q.bind(QStringLiteral("pnumbole"), key.numbole);
    q.bind(QStringLiteral("poper"), key.numIdtoOper);
    q.bind(QStringLiteral("pdistrito"), key.nridedis);
    q.open();
    QList<SprayedHouseLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        const auto v = [&](const char *name) { return q.field(QString::fromLatin1(name)).asVariant(); };
        lines.append({q.field(QStringLiteral("seqbole")).asString().trimmed(),
                      q.field(QStringLiteral("nomprop")).asString().trimmed(),
                      vetra::spraying::houseSituationText(
                          {v("SituacaoBoletim"), v("quacarg"), v("proutil"), v("uniborr"), v("motirec")}),
                      vetra::spraying::houseAddressText({v("tiplogr"), v("deslogr"), v("numende"), v("numapto")})});
    }
    return lines;
}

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
    setModel(layout(read(*vetra::db::Database::byAlias(QStringLiteral("Vetra_ZPDR")), request)));
}

QString TfrmBoletimBorrifacao::areaText(vetra::db::Database &db, const QVariant &areabrg)
{
    if (!filled(areabrg))
        return QStringLiteral("--------");
    const QString code = areabrg.toString().trimmed();
    vetra::db::Query q(db);
    q.add(QStringLiteral("select Des_area_abrn from padrao.areaAbrang"));
    q.add(QStringLiteral("where cod_area_abrn = :parea"));
    q.bind(QStringLiteral("parea"), areabrg.toInt());
    q.open();
    return q.isEmpty() ? code : code + q.field(0).asString().trimmed();
}

QString TfrmBoletimBorrifacao::agentText(vetra::db::Database &db, const QVariant &agesani, const QVariant &numsupe,
                                         int nridedis)
{
    QString text;
    if (filled(agesani)) {
        bool found = false;
        text = agesani.toString().trimmed() + QStringLiteral(" - ") + staffName(db, agesani, nridedis, &found);
    }
    if (filled(numsupe)) {
        bool found = false;
        const QString name = staffName(db, numsupe, nridedis, &found);
        if (found)
            text += QStringLiteral("  Encarreg.:") + numsupe.toString().trimmed() + QStringLiteral(" - ") + name;
    }
    return text;
}

BulletinPrintout TfrmBoletimBorrifacao::read(vetra::db::Database &db, const BulletinPrintRequest &request)
{
    const vetra::framework::Session &s = vetra::framework::session();
    BulletinPrintout out;
    out.printedAt = vetra::ui::formatDateTime(db.serverNow());
    out.operationLine = s.vDesOper3 + QStringLiteral(" Período de") + s.vDatInicOper2 + QStringLiteral(" a ")
                        + s.vDatFimOper2 + QStringLiteral(".");
    for (const vetra::spraying::BulletinKey &key : request.bulletins) {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select numbole, areabrg, agesani, numsupe, datborr, semepid, catbole from zk740051"));
        q.add(QStringLiteral("where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
        q.bind(QStringLiteral("pnumbole"), key.numbole);
        q.bind(QStringLiteral("poper"), key.numIdtoOper);
        q.bind(QStringLiteral("pdistrito"), key.nridedis);
        q.open();
        if (q.isEmpty())
            continue;
        BulletinPrintRow row;
        row.numbole = q.field(QStringLiteral("numbole")).asString();
        row.area = areaText(db, q.field(QStringLiteral("areabrg")).asVariant());
        row.agent = agentText(db, q.field(QStringLiteral("agesani")).asVariant(),
                              q.field(QStringLiteral("numsupe")).asVariant(), key.nridedis);
        row.datborr = vetra::ui::formatDate(q.field(QStringLiteral("datborr")).asDateTime().date());
        row.semepid = q.field(QStringLiteral("semepid")).asString().trimmed();
        row.category = vetra::spraying::categoryText(q.field(QStringLiteral("catbole")).asString().trimmed());
        row.houses = housesOf(db, key);
        out.bulletins.append(row);
    }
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
