/*
 * Screen 039 works in three steps: the user picks a district and a result, Atualizar fills the
 * read-only grid bound to qryPrincipal through prepareCczPositives and shows the row count, and
 * Imprimir hands the query's rows to TfrmRelAnimalOriundoCCZ in a modal preview. The buttons on
 * top only trigger the three actions, so all the work stays in actAtualizarExecute and
 * actImprimirExecute. The form owns the query and the grid reads it, which is why the destructor
 * deletes the grid first.
 */
#include "lab_intake/control_centre_dogs/TfrmAnimalOriundoCCZ_2.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/control_centre_dogs/TfrmRelAnimalOriundoCCZ.h"
#include "lab_intake/records/tracking/TrackingCcz.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>

using vetra::ui::messages;

namespace {

// Draws every cell of the columns it is set on in bold and keeps the rest of the default style.
class BoldColumn : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setBold(true);
    }
};

} // namespace

TfrmAnimalOriundoCCZ_2::TfrmAnimalOriundoCCZ_2(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmAnimalOriundoCCZ_2"));
    setWindowTitle(QStringLiteral("039 - Animais Oriundo do CCZ"));
    setProperty("Tag", formNumber);

    // Owned by the form, the query stays closed until the first Atualizar, and actImprimirExecute
    // checks for that.
    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(districtItems());
    // No district is selected at start, so Atualizar refuses until the user chooses one.
    cbbDistrito->setCurrentIndex(-1);
    cbbResultado = makeField<QComboBox>(QStringLiteral("cbbResultado"));
    cbbResultado->addItems({QStringLiteral("PO - Reagente"), QStringLiteral("IN - Inconclusivo"),
                            QStringLiteral("MO - Monitorar"), QStringLiteral("NE - Negativo"),
                            QStringLiteral("NR - Não Realizada"), QStringLiteral("DV - Amostra Devolvida"),
                            QStringLiteral("AI - Amostra Imprópria")});
    // The two letters before " - " are what the query filters on, e.g. "NE" for Negativo; no
    // result starts selected.
    cbbResultado->setCurrentIndex(-1);

    actAtualizar = new QAction(QStringLiteral("&Atualizar"), this);
    actAtualizar->setObjectName(QStringLiteral("actAtualizar"));
    connect(actAtualizar, &QAction::triggered, this, &TfrmAnimalOriundoCCZ_2::actAtualizarExecute);
    actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    connect(actImprimir, &QAction::triggered, this, &TfrmAnimalOriundoCCZ_2::actImprimirExecute);
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    // The commands head the list, the two choices at their left.
    setButtonsOnTop();
    const std::pair<QString, QAction *> commands[] = {
        {QStringLiteral("btnAtualizar"), actAtualizar}, {QStringLiteral("btnImprimir"), actImprimir},
        {QStringLiteral("btnFechar"), actFechar}};
    // Each button only triggers its action, so the action's slot holds the only handling.
    for (const auto &[name, action] : commands)
        connect(addButton(name, action->text()), &QPushButton::clicked, action, &QAction::trigger);

    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Animais"));
    DBGrid1->setColumns({{QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
                         {QStringLiteral("numinca"), QStringLiteral("Nº Inquérito")},
                         {QStringLiteral("CCZDistrito"), QStringLiteral("Distrito Destino")},
                         {QStringLiteral("numdistrito"), QStringLiteral("Distrito Origem")},
                         {QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                         {QStringLiteral("codamostra"), QStringLiteral("Cód. Amostra")},
                         {QStringLiteral("nomecao"), QStringLiteral("Animal")},
                         {QStringLiteral("nompropri"), QStringLiteral("Proprietário")},
                         {QStringLiteral("numquart"), QStringLiteral("Quart.")},
                         {QStringLiteral("codlograd"), QStringLiteral("Cód. Lograd.")},
                         {QStringLiteral("tipolograd"), QStringLiteral("Tipo Lograd.")},
                         {QStringLiteral("desclograd"), QStringLiteral("Logradouro")},
                         {QStringLiteral("numendprop"), QStringLiteral("Nº Imóvel")},
                         {QStringLiteral("aptocomprop"), QStringLiteral("Complemento")},
                         {QStringLiteral("respconfamostra"), QStringLiteral("respconfamostra")},
                         {QStringLiteral("dtconfamostra"), QStringLiteral("Data Resultado")},
                         {QStringLiteral("CCZCategoria"), QStringLiteral("Categoria")}});
    // One delegate, parented to the grid, serves column 0 (Resultado) and column 5 (Cód. Amostra)
    // and goes with the grid.
    auto *bold = new BoldColumn(DBGrid1);
    DBGrid1->setItemDelegateForColumn(0, bold);
    DBGrid1->setItemDelegateForColumn(5, bold);
    // The grid shows whatever qryPrincipal holds, so reopening the query in actAtualizarExecute
    // refreshes it.
    DBGrid1->bind(*qryPrincipal);

    addAtRowStart(makeLabel(QStringLiteral("Distrito Sanitário :"), cbbDistrito));
    addAtRowStart(cbbDistrito);
    addAtRowStart(makeLabel(QStringLiteral("Seleção :"), cbbResultado));
    addAtRowStart(cbbResultado);
    // Stretch 1 gives the grid the room the window gains on resize; the status bar has one panel,
    // which Atualizar uses for the count.
    addContent(DBGrid1, 1);
    addContent(createStatusBar(QStringLiteral("StatusBar1"), 1));
    resize(1000, 560);
}

TfrmAnimalOriundoCCZ_2::~TfrmAnimalOriundoCCZ_2()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

// The items are rebuilt from HealthDistricts as code and name: e.g. "1000 - D. S. Centro" becomes
// "1000 - D.S. Centro". The first four characters must stay the district code, because
// actAtualizarExecute reads them back. An item without " - D. S. " keeps its code and gets an
// empty name.
QStringList TfrmAnimalOriundoCCZ_2::districtItems()
{
    QStringList items;
    for (const QString &item : vetra::registers::HealthDistricts::items())
        items << item.left(4) + QStringLiteral(" - D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    return items;
}

void TfrmAnimalOriundoCCZ_2::actAtualizarExecute()
{
    // The district is checked before the result, so when neither is chosen only the district is
    // refused.
    const QString district = cbbDistrito->currentText().trimmed();
    if (district.isEmpty()) {
        refuse(cbbDistrito, QStringLiteral("Falta selecionar o distrito."));
        return;
    }
    const QString result = cbbResultado->currentText().trimmed();
    if (result.isEmpty()) {
        refuse(cbbResultado, QStringLiteral("Falta selecionar o tipo de resultado."));
        return;
    }
    // For example, "1000 - D.S. Centro" and "PO - Reagente" pass 1000 and "PO"; with no inquiry in
    // the session, inquiryNumber passes 0.
    vetra::lab_intake::prepareCczPositives(*qryPrincipal, vetra::lab_intake::inquiryNumber(), district.left(4).toInt(),
                                           result.left(2));
    qryPrincipal->open();
    const int count = qryPrincipal->recordCount();
    setStatusPanel(0, QStringLiteral("Quant. registro : ") + QString::number(count));
    if (count == 0)
        messages().info(QStringLiteral("Nenhum registro encontrado!"), this);
}

void TfrmAnimalOriundoCCZ_2::actImprimirExecute()
{
    QList<vetra::lab_intake::CczPositiveLine> lines;
    // Before the first Atualizar the query is closed, and the report opens with no lines rather
    // than failing.
    if (qryPrincipal->isOpen())
        lines = vetra::lab_intake::cczPositiveLines(*qryPrincipal);
    // Built on the stack and shown modally, so it is destroyed when exec returns.
    TfrmRelAnimalOriundoCCZ report(lines, this);
    report.exec();
}
