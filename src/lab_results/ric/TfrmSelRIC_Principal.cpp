/*
 * Selection dialog for the RIC reports: a "Tag" property, set from outside, picks both the window
 * caption and which report dialog opens. Each time the dialog shows it reloads the inquiry years
 * from the main connection and keeps the chosen year when it is still listed. Printing reads
 * district, year and month, refuses any that was left unchosen, and opens the report for the Tag
 * modally with the district code, year, month index and a printed selection line.
 */
#include "lab_results/ric/TfrmSelRIC_Principal.h"

#include "platform/db/Database.h"
#include "lab_results/ric/RicReportLayout.h"
#include "lab_results/ric/TfrmRelRIC003.h"
#include "lab_results/ric/TfrmRelRIC004.h"
#include "lab_results/ric/TfrmRelRIC005_1.h"
#include "lab_results/ric/TfrmRelRIC005_2.h"
#include "platform/db/MainConnection.h"
#include "registers/records/HealthDistricts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// First item of both the district and month lists. As a district it means code 0; as a month it
// sits at index 0, so January is index 1.
const QString allItem = QStringLiteral("Todos");

// The dialog's own spellings.
const QStringList monthItems{
    allItem,                     QStringLiteral("Janeiro"), QStringLiteral("Feverero"), QStringLiteral("Março"),
    QStringLiteral("Abril"),     QStringLiteral("Maio"),    QStringLiteral("Junho"),    QStringLiteral("Julho"),
    QStringLiteral("Agosto"),    QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"),
};

} // namespace

// Maps the four Tags this dialog serves to captions. Any other Tag gives empty text, and showEvent
// then leaves the title set in the constructor.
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
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRIC_Principal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The menu's caption replaces it once the Tag is known.
    setWindowTitle(QStringLiteral("Relatório"));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItem(allItem);
    cbbDistrito->addItems(vetra::registers::HealthDistricts::items());
    // Index -1 leaves nothing chosen, so printing is refused until the user picks a district; the
    // month list below does the same.
    cbbDistrito->setCurrentIndex(-1);
    cbbAno = makeField<QComboBox>(QStringLiteral("cbbAno"));
    cbbMes = makeField<QComboBox>(QStringLiteral("cbbMes"));
    cbbMes->addItems(monthItems);
    cbbMes->setCurrentIndex(-1);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir..."));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    setCancelButton(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Distrito:"), cbbDistrito), 0, 0);
    fields->addWidget(cbbDistrito, 0, 1);
    fields->addWidget(makeLabel(QStringLiteral("Ano:"), cbbAno), 1, 0);
    fields->addWidget(cbbAno, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("Mês:"), cbbMes), 2, 0);
    fields->addWidget(cbbMes, 2, 1);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSelRIC_Principal::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelRIC_Principal::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    if (const QString caption = captionOf(property("Tag").toInt()); !caption.isEmpty())
        setWindowTitle(caption);
    // The years of the inquiries, read each time the dialog shows.
    const QString kept = cbbAno->currentText();
    cbbAno->clear();
    cbbAno->addItems(vetra::lab_results::ricYears(vetra::db::mainConnection()));
    // findText gives -1 when the kept year is not among the years just read, which leaves the year
    // unchosen so that printing refuses it.
    cbbAno->setCurrentIndex(cbbAno->findText(kept));
}

void TfrmSelRIC_Principal::BitBtn2Click()
{
    // The texts are stored before the checks, so a refused print still leaves them in the members.
    m_district = cbbDistrito->currentText();
    m_year = cbbAno->currentText();
    m_month = cbbMes->currentText();
    m_monthIndex = cbbMes->currentIndex();
    if (cbbDistrito->currentIndex() < 0) {
        refuse(cbbDistrito, noDistrict);
        return;
    }
    m_districtCode = m_district == allItem ? 0 : m_district.left(4).toInt();
    if (cbbAno->currentIndex() < 0) {
        refuse(cbbAno, noYear);
        return;
    }
    if (m_monthIndex < 0) {
        refuse(cbbMes, noMonth);
        return;
    }

    const vetra::lab_results::RicChoice choice{m_districtCode, m_year, m_monthIndex};
    const QString selection = vetra::lab_results::ricSelectionLine(m_district, m_month, m_year);
    // A Tag other than 3, 4, 51 and 52 opens nothing. Each report runs modally and is destroyed
    // when its block ends.
    switch (property("Tag").toInt()) {
    case 3: {
        TfrmRelRIC003 report(choice, selection, m_district, this);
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
