/*
 * Lets the user pick bulletins by number, protocol or collection period and opens TfrmRelat0007
 * for them. A second panel lists the samples of pending bulletins in a grid bound to queZPDR. The
 * same panel prints pending bulletins through TfrmRelatUL0003, optionally registering the print
 * date first. District and unit codes come from the session; the district combo is used only by
 * the main selection. The pending panel's widgets are placed by hand in their own grid.
 */
#include "canine_survey/printing/TfrmBoletins.h"

#include "canine_survey/printing/TfrmRelat0007.h"
#include "canine_survey/printing/TfrmRelatUL0003.h"
#include "canine_survey/records/bulletin/BulletinPrinting.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using vetra::canine_survey::BulletinPrinting;
using vetra::canine_survey::BulletinSelection;
using vetra::framework::FormBuilder;
using vetra::framework::ReportFilter;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

// The same message refuses an inverted period in both the main and the pending selection.
const QString invalidPeriod = QStringLiteral("Data Inicial não pode ser maior que a Data Final");

// The pending period's two pickers are made here because they are not part of the selection's own
// period.
vetra::ui::DatePicker *datePicker(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *d = new vetra::ui::DatePicker(parent);
    d->setObjectName(name);
    d->setAccessibleName(accessibleName);
    return d;
}

// The criterion options, in the order declared.
enum class By { Bulletin, Protocol, Period };

} // namespace

// m_queZPDR is the pending-sample query: the grid shows it, and its database receives the
// print-date registration.
TfrmBoletins::TfrmBoletins(QWidget *parent)
    : ReportSelection(QStringLiteral("ULQX0006 - Boletins"), parent)
    , m_queZPDR(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmBoletins"));
    m_queZPDR->setObjectName(QStringLiteral("queZPDR"));

    // Printing bulletins.
    setFieldsGroup({QStringLiteral("GroupBox1"), {}});
    // The list's index, not its text, becomes the district code in run.
    cbxdistrito = addCentralDistrictList({QStringLiteral("cbxdistrito"), QStringLiteral("Distrito Sanitário")},
                                         vetra::registers::HealthDistricts::items());
    txtboletim = addText({QStringLiteral("txtboletim"), {}});
    txtboletim->setAccessibleName(QStringLiteral("Número do boletim"));
    txtprotocolo = addText({QStringLiteral("txtprotocolo"), {}});
    txtprotocolo->setAccessibleName(QStringLiteral("Número do protocolo"));
    addPeriod({QStringLiteral("txtdataini"), {}}, {QStringLiteral("txtdatafim"), QStringLiteral("até")}, {}, {},
              Period::Free);
    txtdataini = periodStart();
    txtdatafim = periodEnd();
    txtdataini->setAccessibleName(QStringLiteral("Data inicial da coleta"));
    txtdatafim->setAccessibleName(QStringLiteral("Data final da coleta"));
    // The options are declared in the order of By; run compares filter.option with int(By::...),
    // so reordering them here changes which branch runs.
    const QList<QRadioButton *> by = addOpenChoice(
        {QStringLiteral("rdgCriterio"), {}},
        {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {txtboletim}},
         {{QStringLiteral("radioprotocolo"), QStringLiteral("Protocolo")}, {txtprotocolo}},
         {{QStringLiteral("radioperiodo"), QStringLiteral("Período")}, {txtdataini, txtdatafim}, QStringLiteral("(Coleta)")}},
        Tab::EachWithItsFields);
    radioboletim = by.at(0);
    radioprotocolo = by.at(1);
    radioperiodo = by.at(2);
    // Bulletin is the criterion when the screen opens.
    radioboletim->setChecked(true);
    putOptionsInFields();
    btnok = addRunButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btnsair = addCloseButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    // Esc leaves it open: only "&Sair" closes.
    setCancelButton(nullptr);
    // Printing is confirmed before the pending bulletins are reached.
    FormBuilder::tabOrder({txtdatafim, btnok, btnsair});

    buildPending();
    resize(640, 620);
}

TfrmBoletins::~TfrmBoletins() = default;

void TfrmBoletins::buildPending()
{
    GroupBox2 = FormBuilder::makeGroup(this, QStringLiteral("GroupBox2"), QStringLiteral("Boletins pendentes"));
    txtareabra = makeField<QLineEdit>(QStringLiteral("txtareabra"));
    cbxmotrecu = makeField<QComboBox>(QStringLiteral("cbxmotrecu"));
    // The first character of each reason is its code: "4 - Não coletada casa recusada" gives
    // motivorecusa 4.
    cbxmotrecu->addItems({QStringLiteral("1 - Não coletada cão bravo"), QStringLiteral("2 - Não coletada cão fugido"),
                          QStringLiteral("3 - Não coletada casa fechada"),
                          QStringLiteral("4 - Não coletada casa recusada"), QStringLiteral("5 - Não coletada sem cão"),
                          QStringLiteral("6 - Outros")});
    // No reason is chosen at start, so Verificar refuses until one is picked.
    cbxmotrecu->setCurrentIndex(-1);
    cbxcatbole = makeField<QComboBox>(QStringLiteral("cbxcatbole"));
    // Only the first two letters are read as the category, so "CP - Contra prova" gives "CP" and
    // the trailing blank of "OC - Observação ccz " is never read.
    cbxcatbole->addItems({QStringLiteral("AM - Amostral"), QStringLiteral("CE - Censitário"),
                          QStringLiteral("CP - Contra prova"), QStringLiteral("DE - Denúncia"),
                          QStringLiteral("IN - Indeterminado"), QStringLiteral("MO - Monitorar"),
                          QStringLiteral("RH - Raio humano"), QStringLiteral("OC - Observação ccz "),
                          QStringLiteral("RC - Resgate ccz")});
    cbxcatbole->setCurrentIndex(-1);
    btnverificarp = makeButton(QStringLiteral("btnverificarp"), QStringLiteral("&Verificar"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Amostras pendentes"));
    DBGrid1->setColumns({{QStringLiteral("codamostra"), QStringLiteral("Amostra")},
                         {QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                         {QStringLiteral("dtcoleta"), QStringLiteral("Data da coleta")},
                         {QStringLiteral("catboletim"), QStringLiteral("Categoria")}});
    // The grid shows whatever m_queZPDR holds; opening the query fills it and closing it empties
    // it.
    DBGrid1->bind(*m_queZPDR);
    radioboletimp = makeField<QRadioButton>(QStringLiteral("radioboletimp"));
    radioboletimp->setText(QStringLiteral("Boletim"));
    radioboletimp->setChecked(true);
    txtboletimp = makeField<QLineEdit>(QStringLiteral("txtboletimp"), QStringLiteral("Número do boletim pendente"));
    radioperiodop = makeField<QRadioButton>(QStringLiteral("radioperiodop"));
    radioperiodop->setText(QStringLiteral("Período (Coleta)"));
    txtdatainip = datePicker(this, QStringLiteral("txtdatainip"), QStringLiteral("Data inicial da coleta pendente"));
    txtdatafimp = datePicker(this, QStringLiteral("txtdatafimp"), QStringLiteral("Data final da coleta pendente"));
    chkboletimp = makeField<QCheckBox>(QStringLiteral("chkboletimp"));
    chkboletimp->setText(QStringLiteral("Registrar impressão do boletim"));
    btnokp = makeButton(QStringLiteral("btnokp"), QStringLiteral("O&k"));

    auto *grid = new QGridLayout(GroupBox2);
    FormBuilder(grid, GroupBox2)
        .row({{QStringLiteral("Abrangência"), txtareabra}, {QStringLiteral("Motivo pendência"), cbxmotrecu}})
        .row({{QStringLiteral("Categoria"), cbxcatbole}});
    grid->addWidget(btnverificarp, 1, 3, Qt::AlignRight);
    grid->addWidget(DBGrid1, 2, 0, 1, 5);
    FormBuilder(grid, GroupBox2)
        .place(3, 0, radioboletimp)
        .place(3, 1, txtboletimp)
        .place(4, 0, radioperiodop)
        .place(4, 1, txtdatainip)
        .place(4, 3, txtdatafimp)
        .place(5, 0, {chkboletimp, 3});
    grid->addWidget(btnokp, 5, 3, Qt::AlignRight);
    addPanel(GroupBox2);

    connect(btnverificarp, &QPushButton::clicked, this, &TfrmBoletins::btnverificarpClick);
    connect(btnokp, &QPushButton::clicked, this, &TfrmBoletins::btnokpClick);
}

void TfrmBoletins::firstShown()
{
    FormShow();
}

// Runs on each first showing: the pending list is emptied and all four dates start at today.
void TfrmBoletins::FormShow()
{
    m_queZPDR->close();
    const QDate today = QDate::currentDate();
    for (vetra::ui::DatePicker *d : {txtdataini, txtdatafim, txtdatainip, txtdatafimp})
        vetra::ui::showDate(d, today);
    // A district user prints only the own district's bulletins.
    if (session().vIndDistrito != 0) {
        // The combo's index is the district: index 3 becomes numdistrito 3000 in run, and
        // disabling the combo keeps it fixed.
        cbxdistrito->setCurrentIndex(session().vIndDistrito);
        cbxdistrito->setEnabled(false);
    }
}

void TfrmBoletins::run(const ReportFilter &filter)
{
    BulletinSelection s;
    // A blank or non-numeric vNumInca2 becomes 0.
    s.numinca = session().vNumInca2.trimmed().toInt();
    // Without a choice the district is -1000, which no bulletin has.
    s.numdistrito = filter.list(cbxdistrito->objectName()).index * 1000;
    // An empty field hands back refuse's answer; a typed number goes through vetra::ui::toInt into
    // s.number.
    const auto number = [&](QLineEdit *field, const QString &invalid) {
        if (filter.text(field->objectName()).trimmed().isEmpty())
            return refuse(field, invalid);
        s.number = vetra::ui::toInt(filter.text(field->objectName()));
        return true;
    };
    if (filter.option == int(By::Bulletin)) {
        if (!number(txtboletim, QStringLiteral("Boletim Inválido")))
            return;
        s.by = BulletinSelection::By::Bulletin;
    } else if (filter.option == int(By::Protocol)) {
        if (!number(txtprotocolo, QStringLiteral("Protocolo Inválido")))
            return;
        s.by = BulletinSelection::By::Protocol;
    } else {
        // Only an end before the start is refused; equal dates select a single day.
        if (filter.end < filter.start) {
            refuse(txtdatafim, invalidPeriod);
            return;
        }
        s.by = BulletinSelection::By::Period;
        s.from = filter.start;
        s.to = filter.end;
    }
    // The report runs its queries in its constructor, so the preview opens with its pages already
    // built.
    TfrmRelat0007 report(s, this);
    report.exec();
}

// Lists the pending samples for the chosen reason, area and category.
void TfrmBoletins::btnverificarpClick()
{
    vetra::canine_survey::PendingFilter f;
    // No reason or no area stops here with the conversion message; no category lists nothing.
    f.motivorecusa = vetra::ui::toInt(cbxmotrecu->currentText().left(1));
    f.nrideaab = vetra::ui::toInt(txtareabra);
    f.catboletim = cbxcatbole->currentText().left(2);
    // District and unit come from the session, not from cbxdistrito.
    f.numdistrito = session().vNridedis2.trimmed().toInt();
    f.numinca = session().vNumInca2.trimmed().toInt();
    BulletinPrinting::selectPendingSamples(*m_queZPDR, f);
    // Opening fills DBGrid1, which is bound to this query.
    m_queZPDR->open();
}

void TfrmBoletins::btnokpClick()
{
    BulletinSelection s;
    s.numinca = session().vNumInca2.trimmed().toInt();
    // Pending bulletins use the session's district code as it stands, with no index
    // multiplication.
    s.numdistrito = session().vNridedis2.trimmed().toInt();
    if (radioboletimp->isChecked()) {
        if (txtboletimp->text().trimmed().isEmpty()) {
            refuse(txtboletimp, QStringLiteral("Boletim Inválido"));
            return;
        }
        s.by = BulletinSelection::By::Bulletin;
        s.number = vetra::ui::toInt(txtboletimp);
    } else {
        // Here the refusal puts the focus on the start date.
        if (txtdatafimp->date() < txtdatainip->date()) {
            refuse(txtdatainip, invalidPeriod);
            return;
        }
        s.by = BulletinSelection::By::Period;
        s.from = txtdatainip->date();
        s.to = txtdatafimp->date();
    }
    // The date is registered before the preview opens, so it stays registered even if the preview
    // is closed without printing.
    if (chkboletimp->isChecked()) {
        // The workstation's date, as the districts have always registered it.
        BulletinPrinting::registerPrintDate(m_queZPDR->database(), s, QDate::currentDate());
        messages().info(s.by == BulletinSelection::By::Bulletin
                            ? QStringLiteral("Data de impressão do boletim pendente registrado")
                            : QStringLiteral("Data de impressão registrada para os boletins pendentes"),
                        this);
    }
    TfrmRelatUL0003 report(s, this);
    report.exec();
}
