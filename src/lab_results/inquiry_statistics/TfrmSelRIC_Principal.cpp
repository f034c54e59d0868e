/*
 * A selection dialog for the canine-inquiry statistics. It collects a district, a year and a month
 * in three choice lists and, when run, opens the report preview that its Tag property selects. The
 * Tag is set from outside. On first show it picks the window caption, and in run it picks one of
 * four report forms. Any other Tag changes no caption and opens no report. The filter values
 * become one RicChoice and one selection line, which every report receives, and each preview runs
 * modally with exec.
 */
#include "lab_results/inquiry_statistics/TfrmSelRIC_Principal.h"

#include "platform/db/Database.h"
#include "lab_results/inquiry_statistics/RicReportLayout.h"
#include "lab_results/inquiry_statistics/TfrmRelRIC003.h"
#include "lab_results/inquiry_statistics/TfrmRelRIC004.h"
#include "lab_results/inquiry_statistics/TfrmRelRIC005_1.h"
#include "lab_results/inquiry_statistics/TfrmRelRIC005_2.h"
#include "platform/db/MainConnection.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>

namespace {

// The first entry of both the district list and the month list.
const QString allItem = QStringLiteral("Todos");

// The dialog's own spellings.
const QStringList monthItems{
    allItem,                     QStringLiteral("Janeiro"), QStringLiteral("Feverero"), QStringLiteral("Março"),
    QStringLiteral("Abril"),     QStringLiteral("Maio"),    QStringLiteral("Junho"),    QStringLiteral("Julho"),
    QStringLiteral("Agosto"),    QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"),
};

} // namespace

// Tags 51 and 52 tell the two variants of report 5 apart.
QString TfrmSelRIC_Principal::captionOf(int tag)
{
    switch (tag) {
    case 3:
        return QStringLiteral("Relatório: RELIC003");
    case 4:
        return QStringLiteral("Relatório: RELIC004");
    case 51:
        return QStringLiteral("Relatório: RELIC005.1");
    case 52:
        return QStringLiteral("Relatório: RELIC005.2");
    default:
        return {};
    }
}

TfrmSelRIC_Principal::TfrmSelRIC_Principal(QWidget *parent)
    // The menu's caption replaces the title once the Tag is known.
    : ReportSelection(QStringLiteral("Relatório"), parent, Fields::Grid)
{
    setObjectName(QStringLiteral("frmSelRIC_Principal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The all entry comes before the registered districts. The third argument passes the prompt
    // text that belongs to this list.
    cbbDistrito = addChoiceList({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:")},
                                QStringList{allItem} + vetra::registers::HealthDistricts::items(), noDistrict);
    // Filled each time the dialog shows.
    cbbAno = addChoiceList({QStringLiteral("cbbAno"), QStringLiteral("Ano:")}, {}, noYear);
    cbbMes = addChoiceList({QStringLiteral("cbbMes"), QStringLiteral("Mês:")}, monthItems, noMonth);
    BitBtn2 = addRunButton(QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir..."));
    BitBtn1 = addCloseButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    // No automatic focus movement between the lists.
    setFocusMove(vetra::ui::FocusMove::None);
}

// Keeps the Tag's caption when there is one. The years are reloaded, and the earlier pick is
// restored by its text. If that year is gone, findText gives −1 and the list is left with nothing
// selected.
void TfrmSelRIC_Principal::firstShown()
{
    if (const QString caption = captionOf(property("Tag").toInt()); !caption.isEmpty())
        setWindowTitle(caption);
    // The years of the inquiries, read as the dialog shows.
    const QString kept = cbbAno->currentText();
    cbbAno->clear();
    cbbAno->addItems(vetra::lab_results::ricYears(vetra::db::mainConnection()));
    cbbAno->setCurrentIndex(cbbAno->findText(kept));
}

void TfrmSelRIC_Principal::BitBtn2Click()
{
    runReport();
}

void TfrmSelRIC_Principal::run(const vetra::framework::ReportFilter &filter)
{
    const vetra::framework::ReportFilter::Item district = filter.list(QStringLiteral("cbbDistrito"));
    const vetra::framework::ReportFilter::Item year = filter.list(QStringLiteral("cbbAno"));
    const vetra::framework::ReportFilter::Item month = filter.list(QStringLiteral("cbbMes"));
    // A missing district code becomes 0. The month goes by its index in the list, where the all
    // entry comes first; the year goes as its text.
    const vetra::lab_results::RicChoice choice{district.code.value_or(0), year.text, month.index};
    const QString selection = vetra::lab_results::ricSelectionLine(district.text, month.text, year.text);
    switch (property("Tag").toInt()) {
    case 3: {
        // Only the monthly report takes the district text, which it prints on its own heading row.
        TfrmRelRIC003 report(choice, selection, district.text, this);
        // exec blocks until the preview closes, so the stack object lives exactly as long as it is
        // shown.
        report.exec();
        break;
    }
    case 4: {
        TfrmRelRIC004 report(choice, selection, this);
        report.exec();
        break;
    }
    case 51: {
        TfrmRelRIC005_1 report(choice, selection, this);
        report.exec();
        break;
    }
    case 52: {
        TfrmRelRIC005_2 report(choice, selection, this);
        report.exec();
        break;
    }
    default:
        break;
    }
}
