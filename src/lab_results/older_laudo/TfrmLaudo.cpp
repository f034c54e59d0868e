/*
 * Builds the laudo selection form and a side panel of laudos not printed, and turns the controls
 * into an OlderLaudoSelection. That selection is checked, may have its emission recorded, and is
 * previewed in TfrmRelatLaudo. Each criterion radio button enables its own fields; the result
 * class radios stand apart. SpeedButton1 fills DBGrid1 from notPrintedLaudos and sets the round
 * mark red or green; Enter on a row copies its bulletin, protocol and delivery date into the
 * criterion fields. m_notPrinted holds the rows the grid shows, so row indices match in both.
 */
#include "lab_results/older_laudo/TfrmLaudo.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/older_laudo/TfrmRelatLaudo.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using vetra::lab_results::OlderLaudoClass;
using vetra::lab_results::OlderLaudoCriterion;
using vetra::lab_results::OlderLaudoField;

namespace {

// A null or invalid date gives empty text, not a formatted invalid date.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TfrmLaudo::TfrmLaudo(QWidget *parent)
    : ReportSelection(QStringLiteral("043 - Emissão de Laudos"), parent)
{
    setObjectName(QStringLiteral("frmLaudo"));

    setFieldsGroup({QStringLiteral("GroupBox1"), QStringLiteral("  Impressão de laudos  ")});
    cbxdistrito = addCentralDistrictList({QStringLiteral("cbxdistrito"), QStringLiteral("Distrito Sanitário")},
                                         healthDistricts());
    txtboletim = addText({QStringLiteral("txtboletim"), {}});
    txtboletim->setAccessibleName(QStringLiteral("Boletim"));
    txtprotocolo = addText({QStringLiteral("txtprotocolo"), {}});
    txtprotocolo->setAccessibleName(QStringLiteral("Protocolo"));
    // The period's two pickers are built by the base class and fetched right after.
    addPeriod({QStringLiteral("txtdataini"), {}}, {QStringLiteral("txtdatafim"), QStringLiteral("até")}, {}, {},
              Period::Free);
    txtdataini = periodStart();
    txtdatafim = periodEnd();
    txtdataini->setAccessibleName(QStringLiteral("Data inicial"));
    txtdatafim->setAccessibleName(QStringLiteral("Data final"));
    // The returned buttons follow the order given: bulletin, protocol, period.
    const QList<QRadioButton *> by = addOpenChoice(
        {QStringLiteral("rdgCriterio"), {}},
        {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {txtboletim}},
         {{QStringLiteral("radioprotocolo"), QStringLiteral("Protocolo")}, {txtprotocolo}},
         {{QStringLiteral("radioperiodo"), QStringLiteral("Período (Coleta)")}, {txtdataini, txtdatafim}}},
        Tab::EachWithItsFields);
    radioboletim = by.at(0);
    radioprotocolo = by.at(1);
    radioperiodo = by.at(2);
    putOptionsInFields();
    chkemirelat = makeField<QCheckBox>(QStringLiteral("chkemirelat"));
    chkemirelat->setText(QStringLiteral("Registrar emissão do relatório para o critério selecionado"));
    addField({}, chkemirelat);
    const QList<QRadioButton *> classes = addOptions({QStringLiteral("GroupBox2"), {}},
                                                     {{QStringLiteral("radionegativo"), QStringLiteral("Negativo")},
                                                      {QStringLiteral("radiopositivo"), QStringLiteral("Positivo")},
                                                      {QStringLiteral("radiomonduv"), QStringLiteral("Monitorar/Indeterminado")}},
                                                     Qt::Horizontal);
    radionegativo = classes.at(0);
    radiopositivo = classes.at(1);
    radiomonduv = classes.at(2);
    putOptionsInFields();
    // Each choice stands in a box of its own: they are separate.
    radioboletim->setChecked(true);
    radiopositivo->setChecked(true);
    BitBtn1 = addRunButton(QStringLiteral("BitBtn1"), QStringLiteral("&Ok"));
    BitBtn2 = addCloseButton(QStringLiteral("BitBtn2"), QStringLiteral("&Sair"));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(24, 24);
    Shape1->setAccessibleName(QStringLiteral("Status de laudos"));
    cbxresamos = makeField<QComboBox>(QStringLiteral("cbxresamos"), QStringLiteral("Resultado da amostra"));
    cbxresamos->addItems({QStringLiteral("PO - Positivo"), QStringLiteral("NE - Negativo"), QStringLiteral("MO - Monitorar"),
                          QStringLiteral("IN - Inderminado")});
    // Starts with no result chosen.
    cbxresamos->setCurrentIndex(-1);
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Verificação de laudos não impressos"));
    DBGrid1 = makeField<QTableWidget>(QStringLiteral("DBGrid1"), QStringLiteral("Laudos não impressos"));
    // Four columns, matching the four cells SpeedButton1Click writes for each row.
    DBGrid1->setColumnCount(4);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Boletim"), QStringLiteral("Protocolo"), QStringLiteral("Amostra"),
                                        QStringLiteral("Entrega")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter on a grid row copies it into the criterion fields.
    onEnter(DBGrid1, [this] { DBGrid1KeyPress(); });

    QGroupBox *status = vetra::framework::FormBuilder::makeGroup(this, QStringLiteral("Panel1"), QStringLiteral("Status de laudos "));
    auto *statusColumn = new QVBoxLayout(status);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(Shape1);
    statusRow->addWidget(cbxresamos, 1);
    statusColumn->addLayout(statusRow);
    statusColumn->addWidget(SpeedButton1);
    statusColumn->addWidget(DBGrid1, 1);
    addSidePanel(status, 3, 2);
    // "&Ok" and "&Sair" follow the choices; the panel of reports not printed comes after them.
    vetra::framework::FormBuilder::tabOrder({BitBtn1, BitBtn2, status});

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmLaudo::SpeedButton1Click);
    // An invalid colour draws only the ring, with no fill, until the list is first checked.
    setMark(QColor());
    resize(900, 420);
}

void TfrmLaudo::firstShown()
{
    FormShow();
}

void TfrmLaudo::FormShow()
{
    // The list and grid are emptied, and both dates reset to today.
    m_notPrinted.clear();
    DBGrid1->setRowCount(0);
    vetra::ui::showDate(txtdataini, QDate::currentDate());
    vetra::ui::showDate(txtdatafim, QDate::currentDate());
}

vetra::lab_results::OlderLaudoSelection TfrmLaudo::selection() const
{
    vetra::lab_results::OlderLaudoSelection s;
    // The district is the list index times 1000; index 2 gives 2000.
    s.district = cbxdistrito->currentIndex() * 1000;
    // Protocol is tested first, then period, and bulletin is the default.
    s.criterion = radioprotocolo->isChecked() ? OlderLaudoCriterion::Protocol
        : radioperiodo->isChecked()           ? OlderLaudoCriterion::Period
                                              : OlderLaudoCriterion::Bulletin;
    s.bulletin = txtboletim->text();
    s.protocol = txtprotocolo->text();
    s.start = txtdataini->date();
    s.end = txtdatafim->date();
    // Positive is the default when neither negative nor monitor is checked.
    s.resultClass = radionegativo->isChecked() ? OlderLaudoClass::Negative
        : radiomonduv->isChecked()             ? OlderLaudoClass::Monitor
                                               : OlderLaudoClass::Positive;
    // Uses vNumInca2, not the vNumInca of the result entry.
    s.numinca = vetra::framework::session().vNumInca2.trimmed().toInt();
    return s;
}

void TfrmLaudo::run(const vetra::framework::ReportFilter &)
{
    const vetra::lab_results::OlderLaudoSelection s = selection();
    const vetra::lab_results::OlderLaudoCheck check = vetra::lab_results::olderLaudoCheck(s);
    // A failing field other than bulletin or protocol is refused at the start date.
    if (!check.ok()) {
        QWidget *field = check.field == OlderLaudoField::Bulletin ? static_cast<QWidget *>(txtboletim)
            : check.field == OlderLaudoField::Protocol           ? static_cast<QWidget *>(txtprotocolo)
                                                                 : static_cast<QWidget *>(txtdataini);
        refuse(field, check.message);
        return;
    }
    // The wait cursor is restored on both paths; an error is thrown on, so no preview follows.
    if (chkemirelat->isChecked()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // The emission date is the workstation's.
            vetra::lab_results::recordOlderLaudoEmission(vetra::db::mainConnection(), s, QDate::currentDate());
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    // The preview runs modally and is destroyed when it closes.
    TfrmRelatLaudo report(s, this);
    report.exec();
}

void TfrmLaudo::SpeedButton1Click()
{
    const auto &session = vetra::framework::session();
    // A nonzero session district selects and locks the district list; zero leaves it free.
    if (session.vIndDistrito != 0) {
        cbxdistrito->setCurrentIndex(session.vIndDistrito);
        cbxdistrito->setEnabled(false);
    }
    // The user's own district, whatever the list shows.
    m_notPrinted = vetra::lab_results::notPrintedLaudos(vetra::db::mainConnection(),
                                                        session.vNridedis2.trimmed().toInt(),
                                                        session.vNumInca2.trimmed().toInt(), cbxresamos->currentText());
    // One grid row for each listed laudo, with its cells rebuilt from scratch.
    DBGrid1->setRowCount(int(m_notPrinted.size()));
    for (int r = 0; r < m_notPrinted.size(); ++r) {
        const auto &row = m_notPrinted.at(r);
        const QStringList cells{QString::number(row.numboletim), row.numproto.toString(), row.codamostra,
                                dateText(row.dtentrega)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // The first row is selected so Enter works at once.
    if (!m_notPrinted.isEmpty())
        DBGrid1->selectRow(0);
    // Green for an empty list, red otherwise.
    setMark(m_notPrinted.isEmpty() ? QColor(Qt::green) : QColor(Qt::red));
}

void TfrmLaudo::DBGrid1KeyPress()
{
    // Nothing happens without a current row inside the list.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_notPrinted.size())
        return;
    const auto &row = m_notPrinted.at(r);
    vetra::ui::showText(txtboletim, QString::number(row.numboletim));
    vetra::ui::showText(txtprotocolo, row.numproto.toString());
    // A row without a delivery date leaves the dates as they are.
    const QDate delivered = row.dtentrega.toDate();
    if (delivered.isValid()) {
        vetra::ui::showDate(txtdataini, delivered);
        vetra::ui::showDate(txtdatafim, delivered);
    }
}

QColor TfrmLaudo::markColour() const
{
    return m_mark;
}

void TfrmLaudo::setMark(const QColor &colour)
{
    // The colour is kept for markColour and drawn as the frame's fill inside a round border.
    m_mark = colour;
    Shape1->setStyleSheet(colour.isValid()
                              ? QStringLiteral("QFrame#Shape1 { background: %1; border: 1px solid black; border-radius: 12px; }")
                                    .arg(colour.name())
                              : QStringLiteral("QFrame#Shape1 { border: 1px solid black; border-radius: 12px; }"));
}
