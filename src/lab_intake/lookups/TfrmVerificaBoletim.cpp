#include "lab_intake/lookups/TfrmVerificaBoletim.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"
#include "lab_intake/lookups/ResultColours.h"

#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmVerificaBoletim::TfrmVerificaBoletim(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmVerificaBoletim"));
    setWindowTitle(QStringLiteral("ULQX0004 - Verificar Boletim"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    queZPDR = new vetra::db::Query(vetra::db::mainConnection(), this);

    radioboletim = makeField<QRadioButton>(QStringLiteral("radioboletim"));
    radioboletim->setText(QStringLiteral("Boletim"));
    radioboletim->setChecked(true);
    radioprotocolo = makeField<QRadioButton>(QStringLiteral("radioprotocolo"));
    radioprotocolo->setText(QStringLiteral("Protocolo"));
    txtcodigo = makeField<QLineEdit>(QStringLiteral("txtcodigo"));
    txtdistrito = makeField<QLineEdit>(QStringLiteral("txtdistrito"));
    txtdistrito->setEnabled(false);
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Amostras"));
    DBGrid1->bind(*queZPDR);
    DBGrid1->setColumns({{QStringLiteral("numboletim"), QStringLiteral("Nº Boletim")},
                         {QStringLiteral("codamostra"), QStringLiteral("Cod. Amostra")},
                         {QStringLiteral("dtdigsequencia"), QStringLiteral("Digitação")},
                         {QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
                         {QStringLiteral("dtresultamostra"), QStringLiteral("Data Resultado")},
                         {QStringLiteral("resultelisa"), QStringLiteral("E L I S A")},
                         {QStringLiteral("resultrifi"), QStringLiteral("R I F I")},
                         {QStringLiteral("confamostra"), QStringLiteral("Confirmação")},
                         {QStringLiteral("dtconfamostra"), QStringLiteral("Data da Confirmação")}});
    DBGrid1->setBackgroundHook([](int row, int, const vetra::db::Query &q) {
        return vetra::lab_intake::confirmedResultColour(q.value(row, q.fieldIndex(QStringLiteral("resultamostra"))).toString(),
                                                        q.value(row, q.fieldIndex(QStringLiteral("confamostra"))).toString());
    });
    DBGrid1->setForegroundHook([](int, int, const vetra::db::Query &) { return QColor(Qt::black); });

    auto *options = new QHBoxLayout;
    options->addWidget(radioboletim);
    options->addWidget(radioprotocolo);
    auto *fields = new QGridLayout;
    fields->addLayout(options, 0, 0, 1, 2);
    fields->addWidget(makeLabel(QStringLiteral("Código"), txtcodigo), 1, 0);
    fields->addWidget(txtcodigo, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("Distrito"), txtdistrito), 2, 0);
    fields->addWidget(txtdistrito, 2, 1);
    fields->addWidget(btnok, 1, 2);
    fields->addWidget(btnsair, 2, 2);

    // The legend: a swatch per colour of the result table.
    auto *legend = new QGroupBox(this);
    legend->setObjectName(QStringLiteral("grpLegenda"));
    auto *legendLayout = new QHBoxLayout(legend);
    const QStringList results{QStringLiteral("NE"), QStringLiteral("MO"), QStringLiteral("PO"), QStringLiteral("DV"), QString()};
    for (int i = 0; i < results.size(); ++i) {
        auto *swatch = new QLabel(legend);
        swatch->setFixedSize(14, 14);
        const QColor colour = vetra::lab_intake::resultColour(results.at(i));
        swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;")
                                  .arg(colour.isValid() ? colour.name() : QStringLiteral("white")));
        legendLayout->addWidget(swatch);
        legendLayout->addWidget(new QLabel(vetra::lab_intake::resultLegend().at(i), legend));
    }
    legendLayout->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(legend);
    resize(900, 520);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmVerificaBoletim::~TfrmVerificaBoletim() = default;

void TfrmVerificaBoletim::firstShown()
{
    queZPDR->close();
    txtdistrito->setText(vetra::framework::session().vNridedis2);
}

void TfrmVerificaBoletim::btnokClick()
{
    if (txtcodigo->text().isEmpty())
        return;
    queZPDR->close();
    // The bulletin or protocol of that number in the user's district, of the current inquiry.
    const int number = vetra::ui::toInt(txtcodigo->text());
    vetra::lab_intake::SampleLookups::openCheck(*queZPDR,
                                                radioboletim->isChecked() ? vetra::lab_intake::SampleLookups::CheckBy::Bulletin
                                                                          : vetra::lab_intake::SampleLookups::CheckBy::Protocol,
                                                number, vetra::ui::toInt(txtdistrito->text()),
                                                vetra::lab_intake::sessionInquiry());
}
