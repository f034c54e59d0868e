/*
 * Runs a modal dialog that picks category registers. Pesquisar lists the registers of the chosen
 * inquiry and district in ltvOrigem with check boxes, and ">>" moves the checked ones into
 * ltvDestino. OK hands ltvDestino's codes to the received CategoryCodeChoice through handOver;
 * Limpar and Cancelar hand over an empty list. The combos are filled when the dialog is first
 * shown: the inquiries newest first, and the districts the session's own district allows.
 */
#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"

#include "framework/Districts.h"
#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/TabOrder.h"
#include "canine_survey/records/search/CanineSearchLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vetra::canine_survey::CategoryCode;
using vetra::framework::session;

namespace {

// Both lists share these positions; ltvDestino has one more column after Distrito, holding the
// inquiry key.
enum ItemColumn { Tipo, Codigo, Nome, Descricao, Inquerito, Distrito };

// The category texts by code, as the items show them.
QString categoryText(const QString &code)
{
    if (code == QLatin1String("CE"))
        return QStringLiteral("CE - Censitário");
    if (code == QLatin1String("AM"))
        return QStringLiteral("AM - Amostral");
    if (code == QLatin1String("CC"))
        return QStringLiteral("CC - Censitário + Coleira");
    // Any code other than CE, AM or CC, empty included, shows as the collar-exchange text.
    // chosenCodes keeps only the first two characters, so "CE - Censitário" goes back as "CE".
    return QStringLiteral("TC - Troca de coleira");
}

QTreeWidget *codeList(QWidget *parent, const QString &name, bool withInquiryKey)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList titles{QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Descrição"),
                       QStringLiteral("Inquérito"), QStringLiteral("Distrito")};
    // Only ltvDestino gets this seventh column; BitBtn3Click fills it for each moved item.
    if (withInquiryKey)
        titles << QStringLiteral("numinca");
    list->setHeaderLabels(titles);
    return list;
}

} // namespace

TfrmMultiplosCodigoCategoria::TfrmMultiplosCodigoCategoria(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmMultiplosCodigoCategoria"));
    setWindowTitle(QStringLiteral("Multiplas categorias"));

    dblInquerito = makeField<QComboBox>(QStringLiteral("dblInquerito"));
    dblDistrito = makeField<QComboBox>(QStringLiteral("dblDistrito"));
    bmpPesquisar = makeButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
    ltvOrigem = codeList(this, QStringLiteral("ltvOrigem"), false);
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral(">>"));
    // Its caption is an arrow, which a reader cannot say.
    BitBtn3->setAccessibleName(QStringLiteral("Passar os marcados"));
    ltvDestino = codeList(this, QStringLiteral("ltvDestino"), true);

    auto *top = new QGridLayout;
    addContent(top);
    vetra::framework::FormBuilder(top, this)
        .place(0, 0, {QStringLiteral("Inquerito canino/Encoleiramento:"), dblInquerito})
        .place(1, 0, {QStringLiteral("Distrito:"), dblDistrito})
        .place(1, 2, {bmpPesquisar});
    auto *origin = new QVBoxLayout;
    origin->addWidget(makeLabel(QStringLiteral("Selecione:"), ltvOrigem));
    origin->addWidget(ltvOrigem);
    auto *target = new QVBoxLayout;
    target->addWidget(makeLabel(QStringLiteral("Selecionados:"), ltvDestino));
    target->addWidget(ltvDestino);
    auto *middle = new QHBoxLayout;
    middle->addLayout(origin, 1);
    middle->addWidget(BitBtn3);
    middle->addLayout(target, 1);
    addContent(middle, 1);
    // ">>" is reached between the two lists, as it stands.
    vetra::ui::declareTabOrder({ltvOrigem, BitBtn3, ltvDestino});

    bmpCancelar = addButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    bmpLimpar = addButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
    bmpOK = addOkButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));

    connect(bmpPesquisar, &QPushButton::clicked, this, &TfrmMultiplosCodigoCategoria::bmpPesquisarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmMultiplosCodigoCategoria::BitBtn3Click);
    connect(bmpLimpar, &QPushButton::clicked, this, &TfrmMultiplosCodigoCategoria::bmpLimparClick);
    connect(bmpCancelar, &QPushButton::clicked, this, &TfrmMultiplosCodigoCategoria::bmpCancelarClick);
    resize(860, 480);
}

void TfrmMultiplosCodigoCategoria::firstShown()
{
    FormShow();
}

void TfrmMultiplosCodigoCategoria::fillInquiries()
{
    dblInquerito->clear();
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    vetra::canine_survey::openInquiriesNewestFirst(q);
    for (int r = 0; r < q.recordCount(); ++r)
        dblInquerito->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));
}

void TfrmMultiplosCodigoCategoria::FormShow()
{
    fillInquiries();
    dblDistrito->clear();
    // A district text that is not a number also gives 0 and so the central-level list; e.g. 3000
    // lists district 3000 alone.
    const int own = session().vNridedis.trimmed().toInt();
    // At the central level the nine health districts (1000 to 9000): neither the central level nor
    // the laboratory.
    const vetra::framework::DistrictFilter filter =
        own == 0 ? vetra::framework::DistrictFilter{.from = 1000} : vetra::framework::DistrictFilter{.only = own};
    for (const auto &d : vetra::framework::districtRows(vetra::db::mainConnection(), filter))
        dblDistrito->addItem(d.name.trimmed(), d.code);
}

void TfrmMultiplosCodigoCategoria::bmpPesquisarClick()
{
    ltvOrigem->clear();
    // The first row of each list when nothing was chosen.
    const int inquiryIndex = dblInquerito->currentIndex() < 0 ? 0 : dblInquerito->currentIndex();
    const int districtIndex = dblDistrito->currentIndex() < 0 ? 0 : dblDistrito->currentIndex();
    // A combo with no items (count 0, index taken as 0) leaves ltvOrigem empty and runs no query.
    if (inquiryIndex >= dblInquerito->count() || districtIndex >= dblDistrito->count())
        return;
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    // The keys kept as item data go to the query, not the shown texts.
    vetra::canine_survey::openCategoryRegisters(q, dblInquerito->itemData(inquiryIndex),
                                                dblDistrito->itemData(districtIndex));
    for (int r = 0; r < q.recordCount(); ++r) {
        auto *item = new QTreeWidgetItem(ltvOrigem);
        item->setText(Tipo, categoryText(q.value(r, 0).toString()));
        item->setText(Codigo, q.value(r, 3).toString());
        item->setText(Nome, q.value(r, 4).toString().trimmed());
        item->setText(Descricao, q.value(r, 5).toString().trimmed());
        item->setText(Inquerito, q.value(r, 1).toString());
        item->setText(Distrito, q.value(r, 2).toString());
        // Each row gets an unchecked box in the Tipo column; BitBtn3Click moves only the rows
        // checked there.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Tipo, Qt::Unchecked);
    }
}

void TfrmMultiplosCodigoCategoria::BitBtn3Click()
{
    // i grows only past unchecked rows, since taking row i moves the next one into place i. E.g.
    // for A checked and B unchecked: A is taken at 0, B becomes row 0, is seen next, and i goes to
    // 1.
    for (int i = 0; i < ltvOrigem->topLevelItemCount();) {
        QTreeWidgetItem *item = ltvOrigem->topLevelItem(i);
        if (item->checkState(Tipo) != Qt::Checked) {
            ++i;
            continue;
        }
        auto *moved = ltvOrigem->takeTopLevelItem(i);
        // The moved row loses its box, so ltvDestino shows no check and rows cannot be passed
        // back.
        moved->setFlags(moved->flags() & ~Qt::ItemIsUserCheckable);
        moved->setData(Tipo, Qt::CheckStateRole, QVariant());
        // Column Distrito + 1 is the numinca column that only ltvDestino has, here a copy of the
        // inquiry text.
        moved->setText(Distrito + 1, moved->text(Inquerito));
        ltvDestino->addTopLevelItem(moved);
    }
}

QList<CategoryCode> TfrmMultiplosCodigoCategoria::chosenCodes() const
{
    QList<CategoryCode> codes;
    for (int i = 0; i < ltvDestino->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ltvDestino->topLevelItem(i);
        // Every value comes from the row's shown text; a text that is not a number becomes 0
        // through toInt.
        codes << CategoryCode{item->text(Tipo).left(2), item->text(Codigo).toInt(), item->text(Inquerito).toInt(),
                              item->text(Distrito).toInt()};
    }
    return codes;
}

void TfrmMultiplosCodigoCategoria::setChosen(const QList<CategoryCode> &codes)
{
    // Without a received choice the codes go nowhere.
    if (m_choice.set)
        m_choice.set(codes);
}

void TfrmMultiplosCodigoCategoria::bmpLimparClick()
{
    // The caller's list is emptied at once while the dialog stays open. The inquiries are read
    // again, the districts are kept, and both lists start over.
    setChosen({});
    fillInquiries();
    ltvOrigem->clear();
    ltvDestino->clear();
}

void TfrmMultiplosCodigoCategoria::bmpCancelarClick()
{
    setChosen({});
    // reject closes without handOver, so the empty list is the last one the caller gets.
    reject();
}

void TfrmMultiplosCodigoCategoria::handOver()
{
    // An empty ltvDestino hands over an empty list, with the same result as Limpar.
    setChosen(chosenCodes());
}
