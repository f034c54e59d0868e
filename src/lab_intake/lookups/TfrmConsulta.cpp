#include "lab_intake/lookups/TfrmConsulta.h"

#include "lab_intake/IntakeSession.h"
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
#include <QKeyEvent>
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
    DBGrid1->installEventFilter(this);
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

bool TfrmConsulta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        DBGrid1KeyPress();
        return true;
    }
    return Screen::eventFilter(watched, event);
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
    queZPDR->clear();
    // Inner joins: only samples whose bulletin has a protocol and a laboratory code are found.
    queZPDR->add(QStringLiteral("select b.codamostra, b.nompropri, b.tipolograd, b.desclograd, b.numendprop, b.aptocomprop, "
                                "b.nomecao, a.numboletim, a.dtcoleta, a.nridesep, a.tipomat, c.numproto, c.dataproto, "
                                "d.codlab, d.dtcodlab, b.resultamostra, b.dtresultamostra, b.resultelisa, b.resultrifi, "
                                "b.dtconfamostra"));
    queZPDR->add(QStringLiteral("from zk740040 x join zk740041 a on a.numinca = x.numinca "
                                "join zk740042 b on b.numinca = x.numinca and b.numboletim = a.numboletim "
                                "and b.numdistrito = a.numdistrito "
                                "join zk740044 c on c.numinca = x.numinca and c.numproto = a.numproto "
                                "join zk740045 d on d.numinca = x.numinca and d.codlab = a.codlab"));
    queZPDR->add(QStringLiteral("where x.numinca = :pnuminca"));
    if (!txtnomprop->text().isEmpty()) {
        queZPDR->add(QStringLiteral("and b.nompropri = :pnompropri"));
        queZPDR->bind(QStringLiteral("pnompropri"), txtnomprop->text());
    }
    if (!txtdeslogr->text().isEmpty()) {
        queZPDR->add(QStringLiteral("and b.desclograd = :pdesclograd"));
        queZPDR->bind(QStringLiteral("pdesclograd"), txtdeslogr->text());
    }
    if (!txtnumende->text().isEmpty()) {
        queZPDR->add(QStringLiteral("and b.numendprop = :pnumendprop"));
        queZPDR->bind(QStringLiteral("pnumendprop"), vetra::ui::toInt(txtnumende->text()));
    }
    if (!txtnomecao->text().isEmpty()) {
        queZPDR->add(QStringLiteral("and b.nomecao = :pnomecao"));
        queZPDR->bind(QStringLiteral("pnomecao"), txtnomecao->text());
    }
    // A day is the whole day; a final date alone also bounds the search.
    const QDate from = txtdatinic->date();
    const QDate to = txtdatfina->date();
    if (from.isValid()) {
        queZPDR->add(QStringLiteral("and a.dtcoleta >= :pdtcoletaini"));
        queZPDR->bind(QStringLiteral("pdtcoletaini"), QDateTime(from, QTime(0, 0)));
    }
    if (from.isValid() || to.isValid()) {
        queZPDR->add(QStringLiteral("and a.dtcoleta < :pdtcoletafim"));
        queZPDR->bind(QStringLiteral("pdtcoletafim"), QDateTime((to.isValid() ? to : from).addDays(1), QTime(0, 0)));
    }
    queZPDR->add(QStringLiteral("order by a.numboletim, b.codamostra"));
    queZPDR->bind(QStringLiteral("pnuminca"), vetra::framework::session().vNumInca2.trimmed().toInt());
    queZPDR->open();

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
