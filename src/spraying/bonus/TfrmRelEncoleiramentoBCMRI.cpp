/*
 * Lays out the collar-team bonus report as a page model and shows it in a modal preview. Each
 * member of the team bonus becomes a MemoryTable row with days, houses, dogs collected and
 * collared, and the two daily means from memberDailyMean. A two-line column header runs above the
 * detail. Column positions come from a shared widths array, so the fields, the top captions and
 * the bottom captions must stay aligned by index. The summary band lists the team means, the
 * collar counts and the memo of field descriptions.
 */
#include "spraying/bonus/TfrmRelEncoleiramentoBCMRI.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

using namespace vetra::spraying;

namespace {

// The field descriptions, printed one per line at the foot of the summary.
const QStringList memo{
    QStringLiteral("Campos:"),
    QStringLiteral("Cód. ACE: Código do ACE no VETRA."),
    QStringLiteral("Dias Trabalhados: Total de dias trabalhados na atividade de controle do reservatório canino."),
    QStringLiteral("Imóveis trabalhados: Imóveis em que foram realizadas as atividades de coleta sanguínea e/ou "
                   "encoleiramento do cão."),
    QStringLiteral("Nº de cães coletados: Quantidade de cães com sangue coletado para diagnóstico de L.V.C."),
    QStringLiteral("Nº de cães encoleirados: Quantidade de cães que receberam ou trocaram a coleira."),
    QStringLiteral("Média diária de coleta: Nº cães coletados/Dias trabalhados."),
    QStringLiteral("Média diária de encoleiramento: Nº de cães encoleirados/Dias trabalhados."),
    QStringLiteral("Média de coleta da equipe: Total de coletas realizadas pela equipe/total de dias trabalhados da equipe."),
    QStringLiteral("Média de encoleiramento da equipe: Total de cães encoleirados/total de dias trabalhados da equipe."),
};

} // namespace

TfrmRelEncoleiramentoBCMRI::TfrmRelEncoleiramentoBCMRI(CollarTeamBonus bonus, const QDateTime &printedAt)
    : m_bonus(std::move(bonus))
    , m_printedAt(printedAt)
{
}

vetra::report::PageModel TfrmRelEncoleiramentoBCMRI::build() const
{
    // Seven fields whose index matches the widths, top and bottom arrays below.
    const QStringList fields{QStringLiteral("nome"),         QStringLiteral("qrlDiasTrab"),
                             QStringLiteral("qrlQtImovTrab"), QStringLiteral("qrlCaesColetado"),
                             QStringLiteral("qrlCaesEncoleirado"), QStringLiteral("qrlMadiaColetado"),
                             QStringLiteral("qrlMediaEncoleiramento")};
    vetra::report::MemoryTable table(fields);
    for (const MemberFigures &l : m_bonus.lines) {
        table.addRow({l.member.line(), QString::number(l.days), QString::number(l.houses), QString::number(l.collected),
                      QString::number(l.collared), memberDailyMean(l.collected, l.days),
                      memberDailyMean(l.collared, l.days)});
    }

    vetra::report::Report report(QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores"));
    report.setPrintDateTime(m_printedAt);
    const double width = report.contentSize().width();

    vetra::report::Band &title = report.titleBand();
    title.addSystem({0, 0, 50, 5}, vetra::report::SystemData::DateTime).setFontSize(8);
    title.addLabel({0, 0, width, 7}, QStringLiteral("Vetra - Zelmora")).setBold().setFontSize(14)
        .setAlignment(Qt::AlignHCenter);
    title.addLabel({0, 8, width, 5}, QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores"))
        .setBold()
        .setFontSize(10)
        .setAlignment(Qt::AlignHCenter);
    title.setHeight(15);

    // The columns run 0 to 70, then six blocks of 20 up to 190.
    const double widths[] = {70, 20, 20, 20, 20, 20, 20};
    vetra::report::Band &heads = report.columnHeader();
    double x = 0;
    const char *top[] = {"BM/Cód. ACE/Nome ACE", "Dias", "Imóveis", "Nº de Cães", "", "Média diária", ""};
    const char *bottom[] = {"", "Trabalhados", "Trabalhados", "Coletado", "encoleirado", "Coletado", "encoleirado"};
    for (int c = 0; c < 7; ++c) {
        const Qt::Alignment align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
        // Columns 3 and 5 get a double-width top caption, centred over themselves and the next
        // column. For example, "Nº de Cães" spans 110 to 150, above "Coletado" and "encoleirado",
        // which is why columns 4 and 6 have an empty top.
        heads.addLabel({x, 0, c == 3 || c == 5 ? widths[c] * 2 : widths[c], 4}, QString::fromUtf8(top[c])).setBold()
            .setFontSize(8)
            .setAlignment(c == 3 || c == 5 ? Qt::AlignHCenter : align);
        heads.addLabel({x, 4, widths[c], 4}, QString::fromUtf8(bottom[c])).setBold().setFontSize(8).setAlignment(align);
        x += widths[c];
    }
    // Places the rule at 8.5, under the two caption rows of height 4, inside a band of height 9.
    heads.addLine({0, 8.5}, {width, 8.5}).setPenWidth(0.2);
    heads.setHeight(9);

    vetra::report::Band &line = report.detail().setHeight(5);
    x = 0;
    for (int c = 0; c < 7; ++c) {
        line.addField({x, 0, widths[c], 5}, fields.at(c)).setFontSize(8)
            .setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        x += widths[c];
    }

    vetra::report::Band &summary = report.summary();
    // Each summary line has a bold caption 110 wide at x 0, followed by value labels 20 wide every
    // 22 from x 112: three values sit at 112, 134 and 156.
    const auto row = [&summary](double y, const QString &caption, const QStringList &values) {
        summary.addLabel({0, y, 110, 5}, caption).setBold().setFontSize(8);
        for (int i = 0; i < values.size(); ++i)
            summary.addLabel({112 + i * 22.0, y, 20, 5}, values.at(i)).setFontSize(8);
    };
    summary.addLine({0, 1}, {width, 1}).setPenWidth(0.2);
    row(3, QStringLiteral("MÉDIA DE COLETA DA EQUIPE:"),
        {teamDailyMean(m_bonus.totalCollected(), m_bonus.totalDays())});
    row(8, QStringLiteral("MÉDIA DE ENCOLEIRAMENTO DA EQUIPE:"),
        {teamDailyMean(m_bonus.totalCollared(), m_bonus.totalDays())});
    row(13, QStringLiteral("QUANTIDADE DE COLEIRAS FORNECIDAS PARA EQUIPE:"), suppliedLabels(m_bonus));
    row(18, QStringLiteral("QUANTIDADE DE COLEIRAS UTILIZADAS PELA EQUIPE:"), usedLabels(m_bonus));
    row(23, QStringLiteral("QUANTIDADE DE COLEIRAS QUE PERMANECE COM A EQUIPE:"), remainingLabels(m_bonus));
    // Starts the memo at 30; the band's height of 36 is a minimum, and the stretching label grows
    // past it.
    summary.addLabel({0, 30, width, 5}, memo.join(QLatin1Char('\n'))).setFontSize(8).setWordWrap().setAutoStretch();
    summary.setHeight(36);

    vetra::report::Band &footer = report.pageFooter();
    footer.addSystem({width - 40, 0, 40, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setFontSize(8)
        .setAlignment(Qt::AlignRight);
    footer.setHeight(6);
    return report.layout(table);
}

void TfrmRelEncoleiramentoBCMRI::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.setObjectName(QStringLiteral("frmRelEncoleiramentoBCMRI"));
    preview.exec();
}
