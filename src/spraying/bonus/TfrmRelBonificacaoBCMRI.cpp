#include "spraying/bonus/TfrmRelBonificacaoBCMRI.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

using namespace vetra::spraying;

namespace {

struct Column
{
    const char *heading; // lines split at '\n'
    double width;
    bool number;
};
const Column columns[] = {
    {"BM", 20, false},
    {"Cód. ACE", 14, true},
    {"Nome ACE", 60, false},
    {"Dias\ntrabalhados", 17, true},
    {"Imóveis\nVisitados", 16, true},
    {"Peridomicílio", 22, true},
    {"Intradomicílio", 22, true},
    {"Peri e\nIntradomicílio", 22, true},
    {"Imóveis\nFechados", 16, true},
    {"Imóveis\nRecusados", 17, true},
    {"Imóveis\nBorrifados", 17, true},
    {"Imóveis\nBorrifados p/\nBCMRI", 17, true},
    {"Média Diária\nBorrifação\nBCMRI", 17, true},
};

QStringList rowValues(const BonusRow &r)
{
    return {r.bm,
            r.agent.isNull() ? QString() : r.agent.toString(),
            r.name,
            QString::number(r.days),
            QString::number(r.visited),
            QString::number(r.peri),
            QString::number(r.intra),
            QString::number(r.periIntra),
            QString::number(r.closed),
            QString::number(r.refused),
            QString::number(r.sprayed),
            hundredthsText(r.weighted),
            hundredthsText(r.dailyMean)};
}

} // namespace

TfrmRelBonificacaoBCMRI::TfrmRelBonificacaoBCMRI(std::vector<BonusRow> rows, const BonusWeights &weights,
                                                 const QString &filters, const QDateTime &serverNow)
    : m_rows(std::move(rows))
    , m_weights(weights)
    , m_filters(filters)
    , m_serverNow(serverNow)
{
}

QStringList TfrmRelBonificacaoBCMRI::qrmDescricao() const
{
    const std::optional<qint64> mean = teamMean(m_rows);
    QString text = mean ? wrapText(QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: ") + hundredthsText(*mean)
                                       + QStringLiteral("  "),
                                   36)
                        : wrapText(QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular  ."), 51);
    text = wrapText(text + QStringLiteral("Filtros utilizados: "), 37) + m_filters;
    return text.split(QStringLiteral("\r\n")) + reportDescriptions(m_weights);
}

vetra::report::PageModel TfrmRelBonificacaoBCMRI::build() const
{
    QStringList fields;
    for (int c = 0; c < int(std::size(columns)); ++c)
        fields << QStringLiteral("c%1").arg(c);
    vetra::report::MemoryTable table(fields);
    for (const BonusRow &r : m_rows) {
        QVariantList values;
        for (const QString &v : rowValues(r))
            values << v;
        table.addRow(values);
    }

    vetra::report::Report report(QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores"));
    report.setOrientation(QPageLayout::Landscape);
    report.setPrintDateTime(m_serverNow);
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader();
    header.addLabel({width - 60, 0, 60, 4}, QStringLiteral("KIRVANTE")).setFontSize(8).setAlignment(Qt::AlignRight);
    header.addLabel({width - 60, 4, 60, 4}, QStringLiteral("Rel.: 687")).setFontSize(8).setAlignment(Qt::AlignRight);
    header.addLabel({width - 60, 8, 60, 4}, m_serverNow.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    header.addLabel({60, 0, width - 120, 7}, QStringLiteral("Vetra - Zelmora")).setBold().setFontSize(14)
        .setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 8, width, 5},
                    QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores   Controle "
                                   "Químico Leishmaniose Visceral"))
        .setBold()
        .setFontSize(9)
        .setAlignment(Qt::AlignHCenter);
    header.addLine({0, 14}, {width, 14}).setPenWidth(0.3);
    double x = 0;
    for (const Column &c : columns) {
        header.addLabel({x, 15, c.width, 11}, QString::fromUtf8(c.heading)).setBold().setFontSize(7)
            .setAlignment(c.number ? Qt::AlignRight : Qt::AlignLeft);
        x += c.width;
    }
    header.setHeight(27);

    vetra::report::Band &line = report.detail().setHeight(5);
    x = 0;
    for (int c = 0; c < int(std::size(columns)); ++c) {
        line.addField({x, 0, columns[c].width, 5}, fields.at(c)).setFontSize(7)
            .setAlignment(columns[c].number ? Qt::AlignRight : Qt::AlignLeft);
        x += columns[c].width;
    }

    vetra::report::Band &summary = report.summary();
    summary.addLabel({0, 2, width, 5}, qrmDescricao().join(QLatin1Char('\n')))
        .setFontSize(8)
        .setWordWrap()
        .setAutoStretch();
    summary.setHeight(8);

    vetra::report::Band &footer = report.pageFooter();
    footer.addSystem({width - 40, 0, 40, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pagina: "))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    footer.setHeight(6);
    return report.layout(table);
}

void TfrmRelBonificacaoBCMRI::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.setObjectName(QStringLiteral("frmRelBonificacaoBCMRI"));
    preview.exec();
}
