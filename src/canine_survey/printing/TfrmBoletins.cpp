#include "canine_survey/printing/TfrmBoletins.h"

#include "canine_survey/printing/TfrmRelat0007.h"
#include "canine_survey/printing/TfrmRelatUL0003.h"
#include "canine_survey/records/bulletin/BulletinPrinting.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinPrinting;
using vetra::canine_survey::BulletinSelection;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString invalidPeriod = QStringLiteral("Data Inicial não pode ser maior que a Data Final");

QDateEdit *datePicker(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setAccessibleName(accessibleName);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

TfrmBoletins::TfrmBoletins(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_queZPDR(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmBoletins"));
    setWindowTitle(QStringLiteral("ULQX0006 - Boletins"));
    m_queZPDR->setObjectName(QStringLiteral("queZPDR"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // Printing bulletins.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    cbxdistrito = makeField<QComboBox>(QStringLiteral("cbxdistrito"));
    cbxdistrito->addItem(QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    cbxdistrito->addItems(vetra::registers::HealthDistricts::items());
    cbxdistrito->setCurrentIndex(-1);
    radioboletim = makeField<QRadioButton>(QStringLiteral("radioboletim"));
    radioboletim->setText(QStringLiteral("Boletim"));
    radioboletim->setChecked(true);
    txtboletim = makeField<QLineEdit>(QStringLiteral("txtboletim"), QStringLiteral("Número do boletim"));
    radioprotocolo = makeField<QRadioButton>(QStringLiteral("radioprotocolo"));
    radioprotocolo->setText(QStringLiteral("Protocolo"));
    txtprotocolo = makeField<QLineEdit>(QStringLiteral("txtprotocolo"), QStringLiteral("Número do protocolo"));
    radioperiodo = makeField<QRadioButton>(QStringLiteral("radioperiodo"));
    radioperiodo->setText(QStringLiteral("Período"));
    txtdataini = datePicker(this, QStringLiteral("txtdataini"), QStringLiteral("Data inicial da coleta"));
    txtdatafim = datePicker(this, QStringLiteral("txtdatafim"), QStringLiteral("Data final da coleta"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    {
        auto *grid = new QGridLayout(GroupBox1);
        grid->addWidget(makeLabel(QStringLiteral("Distrito Sanitário"), cbxdistrito), 0, 0);
        grid->addWidget(cbxdistrito, 0, 1, 1, 4);
        grid->addWidget(radioboletim, 1, 0);
        grid->addWidget(txtboletim, 1, 1);
        grid->addWidget(radioprotocolo, 2, 0);
        grid->addWidget(txtprotocolo, 2, 1);
        grid->addWidget(radioperiodo, 3, 0);
        grid->addWidget(txtdataini, 3, 1);
        grid->addWidget(new QLabel(QStringLiteral("até"), GroupBox1), 3, 2);
        grid->addWidget(txtdatafim, 3, 3);
        grid->addWidget(new QLabel(QStringLiteral("(Coleta)"), GroupBox1), 3, 4);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(btnok);
        buttons->addWidget(btnsair);
        grid->addLayout(buttons, 4, 0, 1, 5);
    }

    // Pending bulletins.
    GroupBox2 = new QGroupBox(QStringLiteral("Boletins pendentes"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    txtareabra = makeField<QLineEdit>(QStringLiteral("txtareabra"));
    cbxmotrecu = makeField<QComboBox>(QStringLiteral("cbxmotrecu"));
    cbxmotrecu->addItems({QStringLiteral("1 - Não coletada cão bravo"), QStringLiteral("2 - Não coletada cão fugido"),
                          QStringLiteral("3 - Não coletada casa fechada"),
                          QStringLiteral("4 - Não coletada casa recusada"), QStringLiteral("5 - Não coletada sem cão"),
                          QStringLiteral("6 - Outros")});
    cbxmotrecu->setCurrentIndex(-1);
    cbxcatbole = makeField<QComboBox>(QStringLiteral("cbxcatbole"));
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
    {
        auto *grid = new QGridLayout(GroupBox2);
        grid->addWidget(makeLabel(QStringLiteral("Abrangência"), txtareabra), 0, 0);
        grid->addWidget(txtareabra, 0, 1);
        grid->addWidget(makeLabel(QStringLiteral("Motivo pendência"), cbxmotrecu), 0, 2);
        grid->addWidget(cbxmotrecu, 0, 3);
        grid->addWidget(makeLabel(QStringLiteral("Categoria"), cbxcatbole), 1, 0);
        grid->addWidget(cbxcatbole, 1, 1);
        grid->addWidget(btnverificarp, 1, 3, Qt::AlignRight);
        grid->addWidget(DBGrid1, 2, 0, 1, 5);
        grid->addWidget(radioboletimp, 3, 0);
        grid->addWidget(txtboletimp, 3, 1);
        grid->addWidget(radioperiodop, 4, 0);
        grid->addWidget(txtdatainip, 4, 1);
        grid->addWidget(txtdatafimp, 4, 3);
        grid->addWidget(chkboletimp, 5, 0, 1, 3);
        grid->addWidget(btnokp, 5, 3, Qt::AlignRight);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);

    connect(btnok, &QPushButton::clicked, this, &TfrmBoletins::btnokClick);
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnverificarp, &QPushButton::clicked, this, &TfrmBoletins::btnverificarpClick);
    connect(btnokp, &QPushButton::clicked, this, &TfrmBoletins::btnokpClick);
    resize(640, 620);
}

TfrmBoletins::~TfrmBoletins() = default;

void TfrmBoletins::firstShown()
{
    FormShow();
}

void TfrmBoletins::FormShow()
{
    m_queZPDR->close();
    const QDate today = QDate::currentDate();
    for (QDateEdit *d : {txtdataini, txtdatafim, txtdatainip, txtdatafimp})
        d->setDate(today);
    // A district user prints only the own district's bulletins.
    if (session().vIndDistrito != 0) {
        cbxdistrito->setCurrentIndex(session().vIndDistrito);
        cbxdistrito->setEnabled(false);
    }
}

void TfrmBoletins::btnokClick()
{
    BulletinSelection s;
    s.numinca = session().vNumInca2.trimmed().toInt();
    // Without a choice the district is -1000, which no bulletin has.
    s.numdistrito = cbxdistrito->currentIndex() * 1000;
    if (radioboletim->isChecked()) {
        if (txtboletim->text().trimmed().isEmpty()) {
            refuse(txtboletim, QStringLiteral("Boletim Inválido"));
            return;
        }
        s.by = BulletinSelection::By::Bulletin;
        s.number = vetra::ui::toInt(txtboletim->text());
    } else if (radioprotocolo->isChecked()) {
        if (txtprotocolo->text().trimmed().isEmpty()) {
            refuse(txtprotocolo, QStringLiteral("Protocolo Inválido"));
            return;
        }
        s.by = BulletinSelection::By::Protocol;
        s.number = vetra::ui::toInt(txtprotocolo->text());
    } else {
        if (txtdatafim->date() < txtdataini->date()) {
            refuse(txtdatafim, invalidPeriod);
            return;
        }
        s.by = BulletinSelection::By::Period;
        s.from = txtdataini->date();
        s.to = txtdatafim->date();
    }
    TfrmRelat0007 report(s, this);
    report.exec();
}

void TfrmBoletins::btnverificarpClick()
{
    vetra::canine_survey::PendingFilter f;
    // No reason or no area stops here with the conversion message; no category lists nothing.
    f.motivorecusa = vetra::ui::toInt(cbxmotrecu->currentText().left(1));
    f.nrideaab = vetra::ui::toInt(txtareabra->text());
    f.catboletim = cbxcatbole->currentText().left(2);
    f.numdistrito = session().vNridedis2.trimmed().toInt();
    f.numinca = session().vNumInca2.trimmed().toInt();
    BulletinPrinting::selectPendingSamples(*m_queZPDR, f);
    m_queZPDR->open();
}

void TfrmBoletins::btnokpClick()
{
    BulletinSelection s;
    s.numinca = session().vNumInca2.trimmed().toInt();
    s.numdistrito = session().vNridedis2.trimmed().toInt();
    if (radioboletimp->isChecked()) {
        if (txtboletimp->text().trimmed().isEmpty()) {
            refuse(txtboletimp, QStringLiteral("Boletim Inválido"));
            return;
        }
        s.by = BulletinSelection::By::Bulletin;
        s.number = vetra::ui::toInt(txtboletimp->text());
    } else {
        if (txtdatafimp->date() < txtdatainip->date()) {
            refuse(txtdatainip, invalidPeriod);
            return;
        }
        s.by = BulletinSelection::By::Period;
        s.from = txtdatainip->date();
        s.to = txtdatafimp->date();
    }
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
