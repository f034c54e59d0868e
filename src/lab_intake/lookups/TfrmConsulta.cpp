#include "lab_intake/lookups/TfrmConsulta.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"
#include "lab_intake/lookups/TfrmConsultaDetalhe.h"

#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int compactHeight = 190;
constexpr int grownHeight = 349;

QLineEdit *upperCase(QLineEdit *edit)
{
    edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
    return edit;
}

} // namespace

TfrmConsulta::TfrmConsulta(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consulta - ULQX0020"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    queZPDR = new vetra::db::Query(vetra::db::mainConnection(), this);

    txtnomprop = upperCase(makeField<QLineEdit>(QStringLiteral("txtnomprop")));
    txtdeslogr = upperCase(makeField<QLineEdit>(QStringLiteral("txtdeslogr")));
    txtnumende = upperCase(makeField<QLineEdit>(QStringLiteral("txtnumende")));
    txtnomecao = upperCase(makeField<QLineEdit>(QStringLiteral("txtnomecao")));
    txtdatinic = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdatinic"));
    txtdatfina = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdatfina"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btncancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("&Cancelar"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Amostras encontradas"));
    DBGrid1->bind(*queZPDR);
    DBGrid1->horizontalHeader()->hide();
    // Whatever key is struck in the grid opens the chosen sample.
    onAnyKey(DBGrid1, [this] { DBGrid1KeyPress(); });
    DBGrid1->hide();

    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Nome proprietário"), txtnomprop), 0, 0);
    fields->addWidget(txtnomprop, 0, 1, 1, 3);
    fields->addWidget(makeLabel(QStringLiteral("Logradouro"), txtdeslogr), 1, 0);
    fields->addWidget(txtdeslogr, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("Número"), txtnumende), 1, 2);
    fields->addWidget(txtnumende, 1, 3);
    fields->addWidget(makeLabel(QStringLiteral("Nome cão"), txtnomecao), 2, 0);
    fields->addWidget(txtnomecao, 2, 1, 1, 3);
    fields->addWidget(makeLabel(QStringLiteral("Data da coleta"), txtdatinic), 3, 0);
    fields->addWidget(txtdatinic, 3, 1);
    fields->addWidget(makeLabel(QStringLiteral("até"), txtdatfina), 3, 2);
    fields->addWidget(txtdatfina, 3, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnok);
    buttons->addWidget(btncancelar);
    buttons->addStretch(1);
    buttons->addWidget(btnsair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    resize(620, compactHeight);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmConsulta::~TfrmConsulta() = default;

void TfrmConsulta::firstShown()
{
    queZPDR->close();
}

void TfrmConsulta::btncancelarClick()
{
    for (QLineEdit *edit : {static_cast<QLineEdit *>(txtnomprop), txtdeslogr, txtnumende, txtnomecao,
                            static_cast<QLineEdit *>(txtdatinic), static_cast<QLineEdit *>(txtdatfina)})
        edit->clear();
}

void TfrmConsulta::btnokClick()
{
    const bool anyText = !txtnomprop->text().isEmpty() || !txtdeslogr->text().isEmpty() || !txtnumende->text().isEmpty()
                         || !txtnomecao->text().isEmpty();
    if (!anyText && txtdatinic->isBlank() && txtdatfina->isBlank()) {
        vetra::ui::messages().info(QStringLiteral("Selecione pelo menos um critério de consulta"), this);
        txtnomprop->setFocus();
        return;
    }
    queZPDR->close();
    vetra::lab_intake::SampleLookups::SampleSearch search;
    search.numinca = vetra::framework::session().vNumInca2.trimmed().toInt();
    search.owner = txtnomprop->text();
    search.street = txtdeslogr->text();
    if (!txtnumende->text().isEmpty())
        search.houseNumber = vetra::ui::toInt(txtnumende->text());
    search.dog = txtnomecao->text();
    search.from = txtdatinic->date();
    search.to = txtdatfina->date();
    vetra::lab_intake::SampleLookups::openSampleSearch(*queZPDR, search);

    QList<vetra::ui::DbGrid::Column> columns;
    for (const QString &name : queZPDR->fieldNames())
        columns << vetra::ui::DbGrid::Column{name, name};
    DBGrid1->setColumns(columns);
    if (DBGrid1->isHidden()) {
        DBGrid1->show();
        resize(width(), grownHeight);
    }
}

QVariantMap TfrmConsulta::currentRow() const
{
    QVariantMap row;
    if (!queZPDR->isOpen() || queZPDR->isEmpty() || queZPDR->row() < 0)
        return row;
    const QStringList names = queZPDR->fieldNames();
    for (int c = 0; c < names.size(); ++c)
        row.insert(names.at(c).toLower(), queZPDR->value(queZPDR->row(), c));
    return row;
}

void TfrmConsulta::DBGrid1KeyPress()
{
    TfrmConsultaDetalhe detail(this);
    detail.setRow(currentRow());
    detail.exec();
}
