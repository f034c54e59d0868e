/*
 * Builds the landscape A4 list of CCZ positives from the lines screen 039 passes in and shows it
 * as its own preview. layout is static and takes the period strings and the print time as
 * arguments. The constructor supplies the session's inquiry dates and the current time, and the
 * base class receives the finished page model.
 */
#include "lab_intake/control_centre_dogs/TfrmRelAnimalOriundoCCZ.h"

#include "framework/Session.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

using vetra::lab_intake::CczPositiveLine;

TfrmRelAnimalOriundoCCZ::TfrmRelAnimalOriundoCCZ(const QList<CczPositiveLine> &lines, QWidget *parent)
    : vetra::report::ReportPreview(layout(lines, vetra::framework::session().vDtInicioInca,
                                          vetra::framework::session().vDtFimInca, QDateTime::currentDateTime()),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelAnimalOriundoCCZ"));
}

vetra::report::PageModel TfrmRelAnimalOriundoCCZ::layout(const QList<CczPositiveLine> &lines, const QString &vDtInicioInca,
                                                         const QString &vDtFimInca, const QDateTime &printedAt)
{
    vetra::report::Report report(QStringLiteral("Animais Positivos com Entrada no CCZ"));
    report.setPageSize(QPageSize::A4);
    report.setOrientation(QPageLayout::Landscape);
    // The print time is passed in, so the same lines and the same time lay out the same pages.
    report.setPrintDateTime(printedAt);
    const double width = report.contentSize().width();

    vetra::report::Band &header = report.pageHeader().setHeight(36);
    header.addSystem({0, 0, 50, 5}, vetra::report::SystemData::DateTime);
    // Centred by position: an 80 mm label starts 40 mm left of the middle and is also centred
    // within itself.
    header.addLabel({width / 2 - 40, 0, 80, 5}, QStringLiteral("Vetra - Zelmora")).setBold().setAlignment(Qt::AlignHCenter);
    header.addLabel({width - 40, 0, 40, 5}, QStringLiteral("REL1000")).setAlignment(Qt::AlignRight);
    header.addLabel({width - 40, 5, 40, 5}, QStringLiteral("KIRVANTE")).setAlignment(Qt::AlignRight);
    header.addLabel({0, 8, width, 5}, QStringLiteral("Trat. Antivetorial 3/1998 (teste/Paralelo)")).setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 14, width, 6}, QStringLiteral("Animais Positivos com Entrada no CCZ - Centro de Controle do Zoonoses"))
        .setBold()
        .setAlignment(Qt::AlignHCenter);
    header.addLabel({0, 21, width, 5},
                    QStringLiteral("Período de ") + vDtInicioInca + QStringLiteral(" a ") + vDtFimInca + QStringLiteral(" "))
        .setBold()
        .setAlignment(Qt::AlignHCenter);

    // Columns: x and width in mm.
    struct Col
    {
        const char *field;
        const char *title;
        double x;
        double w;
    };
    // Each column starts where the previous one ends (0+18=18, 18+12=30, ... 152+20=172), and
    // Endereço takes what is left of the width.
    const Col cols[] = {{"cczdistrito", "Distrito:", 0, 18},       {"resultamostra", "Resul.", 18, 12},
                        {"numboletim", "Boletim", 30, 16},         {"codamostra", "Amostra", 46, 18},
                        {"nomecao", "Animal", 64, 38},             {"nompropri", "Proprietário", 102, 50},
                        {"numquart", "Quarteirão", 152, 20},       {"endereco", "Endereço:", 172, width - 172}};
    for (const Col &c : cols)
        header.addLabel({c.x, 30, c.w, 5}, QString::fromUtf8(c.title)).setBold();
    // The rule at 35.5 sits just inside the 36 mm header, under the column titles that run from 30
    // to 35.
    header.addLine({0, 35.5}, {width, 35.5});

    vetra::report::Band &detail = report.detail().setHeight(5);
    QStringList fields;
    // The same names serve as detail fields and as table columns, so each field finds its data by
    // construction.
    for (const Col &c : cols) {
        detail.addField({c.x, 0, c.w, 5}, QString::fromLatin1(c.field)).setFontSize(8);
        fields << QString::fromLatin1(c.field);
    }

    vetra::report::Band &footer = report.pageFooter().setHeight(7);
    footer.addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight);

    vetra::report::MemoryTable table(fields);
    // The values go in the order of cols, which is the order of the table's field names.
    for (const CczPositiveLine &l : lines)
        table.addRow({l.cczDistrito, l.resultamostra, l.numboletim, l.codamostra, l.nomecao, l.nompropri, l.numquart,
                      l.endereco});
    return report.layout(table);
}
