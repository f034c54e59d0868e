#include "lab_results/config/TfrmGerenciamentoResultado.h"

#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/config/TfrmRelCombinacaoResultado.h"
#include "registers/records/HealthDistricts.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString kNaoSeAplica = QStringLiteral("NA");
const QString kExcluirRegistro = QStringLiteral("Tem certeza que deseja excluir definitivamente este registro?");

// Typed result codes come in upper case, two characters at most.
class ResultCodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(2);
        edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
        return edit;
    }
};

QListWidget *checkList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(columns == 4 ? 90 : 220, 22));
    return list;
}

void addChecked(QListWidget *list, const QString &text, bool checked = false)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void setAllChecked(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// An item's identifier is its text before the first blank ("3 - SORO" -> 3, "1000 - D. S." -> 1000).
QVariant leadingNumber(const QString &item)
{
    bool ok = false;
    const qint64 n = item.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed().toUpper() : QString();
}

} // namespace

QStringList TfrmGerenciamentoResultado::districtItems()
{
    return QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + vetra::registers::HealthDistricts::items();
}

TfrmGerenciamentoResultado::TfrmGerenciamentoResultado(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_rights(vetra::framework::FormRights::forForm(formTag))
    , m_aux(new Query(mainAlias, this))
    , qryTipoResultado(new Query(mainAlias, this))
    , qryTipoMetodoExame(new Query(mainAlias, this))
    , qryTipoMetodoExame2(new Query(mainAlias, this))
    , qryMaterial(new Query(mainAlias, this))
    , qryRespTec(new Query(mainAlias, this))
    , m_materialOrder(QStringLiteral("nome"))
{
    setObjectName(QStringLiteral("frmGerenciamentoResultado"));
    setWindowTitle(QStringLiteral("634 - Gerenciamento de resultados"));
    m_aux->setObjectName(QStringLiteral("qryAuxiliar"));
    qryTipoResultado->setObjectName(QStringLiteral("qryTipoResultado"));
    qryTipoMetodoExame->setObjectName(QStringLiteral("qryTipoMetodoExame"));
    qryTipoMetodoExame2->setObjectName(QStringLiteral("qryTipoMetodoExame2"));
    qryMaterial->setObjectName(QStringLiteral("qryMaterial"));
    qryRespTec->setObjectName(QStringLiteral("qryRespTec"));

    auto *layout = new QVBoxLayout(this);
    pgcResponsavelTecnico = new QTabWidget(this);
    pgcResponsavelTecnico->setObjectName(QStringLiteral("pgcResponsavelTecnico"));
    layout->addWidget(pgcResponsavelTecnico);

    auto buttonRow = [this](QBoxLayout *into, std::initializer_list<std::pair<QPushButton **, std::pair<const char *, QString>>> buttons) {
        auto *row = new QHBoxLayout;
        for (const auto &[slot, entry] : buttons) {
            *slot = makeButton(QString::fromLatin1(entry.first), entry.second);
            row->addWidget(*slot);
        }
        row->addStretch(1);
        into->addLayout(row);
    };

    // The three list pages: the grid over its query, the page's fields, then Inserir/Alterar/Excluir/Limpar
    // named after the page's suffix.
    struct ListPage
    {
        const char *page;
        QString title;
        vetra::ui::DbGrid **grid;
        const char *gridName;
        QList<vetra::ui::DbGrid::Column> columns;
        Query *query;
        const char *suffix;
        QPushButton **buttons[4];
        std::function<void(QWidget *page, QFormLayout *form)> fields;
    };
    const QString kNome = QStringLiteral("nome");
    const QString kDescricao = QStringLiteral("descricao");
    const ListPage listPages[] = {
        {"TabSheet1", QStringLiteral("Resultados"), &dbgTipoResultado, "dbgTipoResultado",
         {{kNome, QStringLiteral("Nome")}, {kDescricao, QStringLiteral("Descrição")}}, qryTipoResultado, "result",
         {&bmpInserir_result, &bmpAlterar_result, &bmpExcluir_result, &bmpLimpar_result},
         [this](QWidget *, QFormLayout *form) {
             mkeNomeTipoResultado = makeField<QLineEdit>(QStringLiteral("mkeNomeTipoResultado"));
             // Two letters or digits, then nothing more.
             mkeNomeTipoResultado->setMaxLength(2);
             mkeNomeTipoResultado->setValidator(new vetra::framework::UpperCaseValidator(mkeNomeTipoResultado));
             edtDescricaoResultado = makeField<QLineEdit>(QStringLiteral("edtDescricaoResultado"));
             edtDescricaoResultado->setMaxLength(50);
             form->addRow(makeLabel(QStringLiteral("Nome:"), mkeNomeTipoResultado), mkeNomeTipoResultado);
             form->addRow(makeLabel(QStringLiteral("Descrição:"), edtDescricaoResultado), edtDescricaoResultado);
         }},
        {"TabSheet2", QStringLiteral("Método de exame"), &dbgTipoMetodoExame, "dbgTipoMetodoExame",
         {{QStringLiteral("id_tipo_metodo_exame"), QStringLiteral("Código")},
          {kNome, QStringLiteral("Nome")},
          {kDescricao, QStringLiteral("Descrição")}},
         qryTipoMetodoExame, "metodo", {&bmpInserir_metodo, &bmpAlterar_metodo, &bmpExcluir_metodo, &bmpLimpar_metodo},
         [this](QWidget *page, QFormLayout *form) {
             edtNomeTipoMetodoExame = makeField<QLineEdit>(QStringLiteral("edtNomeTipoMetodoExame"));
             edtNomeTipoMetodoExame->setMaxLength(50);
             edtDescricaoTipoMetodoExame = makeField<QLineEdit>(QStringLiteral("edtDescricaoTipoMetodoExame"));
             edtDescricaoTipoMetodoExame->setMaxLength(250);
             cklTipoMetodoExame = checkList(page, QStringLiteral("cklTipoMetodoExame"), 4);
             cklTipoMetodoExame->setMinimumHeight(70);
             ckbSelTudo = makeField<QCheckBox>(QStringLiteral("ckbSelTudo"));
             ckbSelTudo->setText(QStringLiteral("Selecionar tudo."));
             form->addRow(makeLabel(QStringLiteral("Nome:"), edtNomeTipoMetodoExame), edtNomeTipoMetodoExame);
             form->addRow(makeLabel(QStringLiteral("Descrição:"), edtDescricaoTipoMetodoExame), edtDescricaoTipoMetodoExame);
             form->addRow(makeLabel(QStringLiteral("Resultados:"), cklTipoMetodoExame), cklTipoMetodoExame);
             form->addRow(QString(), ckbSelTudo);
         }},
        {"TabSheet3", QStringLiteral("Material biológico"), &dbgMaterial, "dbgMaterial",
         {{kNome, QStringLiteral("Nome")}, {kDescricao, QStringLiteral("Descrição")}}, qryMaterial, "material",
         {&bmpInserir_material, &bmpAlterar_material, &bmpExcluir_material, &bmpLimpar_material},
         [this](QWidget *, QFormLayout *form) {
             edtNomeMaterial = makeField<QLineEdit>(QStringLiteral("edtNomeMaterial"));
             edtNomeMaterial->setMaxLength(40);
             edtDescricaoMaterial = makeField<QLineEdit>(QStringLiteral("edtDescricaoMaterial"));
             edtDescricaoMaterial->setMaxLength(200);
             form->addRow(makeLabel(QStringLiteral("Nome:"), edtNomeMaterial), edtNomeMaterial);
             form->addRow(makeLabel(QStringLiteral("Descrição:"), edtDescricaoMaterial), edtDescricaoMaterial);
         }},
    };
    for (const ListPage &entry : listPages) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(entry.page));
        auto *v = new QVBoxLayout(page);
        auto *grid = *entry.grid = new vetra::ui::DbGrid(page);
        grid->setObjectName(QString::fromLatin1(entry.gridName));
        grid->setColumns(entry.columns);
        grid->bind(*entry.query);
        v->addWidget(grid, 1);
        auto *form = new QFormLayout;
        entry.fields(page, form);
        v->addLayout(form);
        const QString suffix = QString::fromLatin1(entry.suffix);
        const QString actions[] = {QStringLiteral("Inserir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"),
                                   QStringLiteral("Limpar")};
        auto *row = new QHBoxLayout;
        for (int i = 0; i < 4; ++i) {
            // "&Inserir " keeps its trailing blank.
            *entry.buttons[i] = makeButton(QStringLiteral("bmp") + actions[i] + QLatin1Char('_') + suffix,
                                          QLatin1Char('&') + actions[i] + (i == 0 ? QStringLiteral(" ") : QString()));
            row->addWidget(*entry.buttons[i]);
        }
        row->addStretch(1);
        v->addLayout(row);
        pgcResponsavelTecnico->addTab(page, entry.title);
    }
    // ---- Comb. resultados
    {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet4"));
        auto *v = new QVBoxLayout(page);
        auto *form = new QFormLayout;
        dblPrimeiroResultado = makeField<QComboBox>(QStringLiteral("dblPrimeiroResultado"));
        dblSegundoResultado = makeField<QComboBox>(QStringLiteral("dblSegundoResultado"));
        form->addRow(makeLabel(QStringLiteral("Primeiro resultado:"), dblPrimeiroResultado), dblPrimeiroResultado);
        form->addRow(makeLabel(QStringLiteral("Segundo resultado:"), dblSegundoResultado), dblSegundoResultado);
        v->addLayout(form);
        auto *h = new QHBoxLayout;
        stgPrincipal = makeField<QTableWidget>(QStringLiteral("stgPrincipal"), QStringLiteral("Combinação de resultados"));
        stgPrincipal->setColumnCount(3);
        stgPrincipal->setItemDelegateForColumn(2, new ResultCodeDelegate(stgPrincipal));
        stgPrincipal->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed);
        stgPrincipal->horizontalHeader()->setStretchLastSection(true);
        h->addWidget(stgPrincipal, 2);
        auto *legend = new QVBoxLayout;
        memOpcaoResult = makeField<QPlainTextEdit>(QStringLiteral("memOpcaoResult"));
        memOpcaoResult->setReadOnly(true);
        legend->addWidget(makeLabel(QStringLiteral("Opção resultado final:"), memOpcaoResult));
        legend->addWidget(memOpcaoResult);
        h->addLayout(legend, 1);
        v->addLayout(h, 1);
        buttonRow(v, {{&bmpCarrega_conf_result, {"bmpCarrega_conf_result", QStringLiteral("&Carregar")}},
                      {&bmpGravar_conf_result, {"bmpGravar_conf_result", QStringLiteral("&Gravar")}},
                      {&BitBtn14, {"BitBtn14", QStringLiteral("&Imprimir")}}});
        pgcResponsavelTecnico->addTab(page, QStringLiteral("Comb. resultados"));
    }
    // ---- Configuração
    {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet5"));
        auto *v = new QVBoxLayout(page);
        auto *form = new QFormLayout;
        cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
        cbbDistrito->addItems(districtItems());
        cbbDistrito->setCurrentIndex(-1);
        ckbDigitacao_distrito = makeField<QCheckBox>(QStringLiteral("ckbDigitacao_distrito"));
        cbbConfMaterialBialogico = makeField<QComboBox>(QStringLiteral("cbbConfMaterialBialogico"));
        form->addRow(makeLabel(QStringLiteral("Distrito:"), cbbDistrito), cbbDistrito);
        form->addRow(makeLabel(QStringLiteral("Digitação de resultado no distrito:"), ckbDigitacao_distrito),
                     ckbDigitacao_distrito);
        form->addRow(makeLabel(QStringLiteral("Material biológico:"), cbbConfMaterialBialogico), cbbConfMaterialBialogico);
        v->addLayout(form);
        cklConfMatodo = checkList(page, QStringLiteral("cklConfMatodo"), 2);
        lblMetodo = makeLabel(QStringLiteral("Métodos de exames disponíveis no distrito:"), cklConfMatodo,
                              QStringLiteral("lblMetodo"));
        v->addWidget(lblMetodo);
        v->addWidget(cklConfMatodo, 1);
        ckbSelTudoMetodologia = makeField<QCheckBox>(QStringLiteral("ckbSelTudoMetodologia"));
        ckbSelTudoMetodologia->setText(QStringLiteral("Selecionar tudo."));
        v->addWidget(ckbSelTudoMetodologia);
        buttonRow(v, {{&bpmGravarConfiguracao, {"bpmGravarConfiguracao", QStringLiteral("&Gravar")}}});
        pgcResponsavelTecnico->addTab(page, QStringLiteral("Configuração"));
    }
    // ---- Responsável Técnico
    {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet6"));
        auto *v = new QVBoxLayout(page);
        auto *form = new QFormLayout;
        DBLookupComboBox1 = makeField<QComboBox>(QStringLiteral("DBLookupComboBox1"));
        form->addRow(makeLabel(QStringLiteral("Técnicos laboratório:"), DBLookupComboBox1), DBLookupComboBox1);
        v->addLayout(form);
        buttonRow(v, {{&BitBtn1, {"BitBtn1", QStringLiteral("&Salvar")}}});
        auto *group = new QGroupBox(QStringLiteral(" Responsável técnico atual: "), page);
        group->setObjectName(QStringLiteral("GroupBox1"));
        auto *g = new QFormLayout(group);
        const std::pair<QLabel **, std::pair<const char *, QString>> labels[] = {
            {&lblCod_vetra, {"lblCod_vetra", QStringLiteral("Código Vetra:")}},
            {&lblNome, {"lblNome", QStringLiteral("Nome:")}},
            {&lblConselho, {"lblConselho", QStringLiteral("Conselho:")}},
            {&lblRegistroConselho, {"lblRegistroConselho", QStringLiteral("Registro conselho:")}},
        };
        for (const auto &[slot, entry] : labels) {
            *slot = new QLabel(group);
            (*slot)->setObjectName(QString::fromLatin1(entry.first));
            auto *caption = new QLabel(entry.second, group);
            caption->setBuddy(*slot);
            g->addRow(caption, *slot);
        }
        v->addWidget(group);
        v->addStretch(1);
        pgcResponsavelTecnico->addTab(page, QStringLiteral("Responsável Técnico"));
    }

    // Rights of the group on form 634.
    for (QPushButton *b : {bmpInserir_result, bmpInserir_metodo, bmpInserir_material})
        b->setEnabled(m_rights.inserir);
    for (QPushButton *b : {bmpAlterar_result, bmpAlterar_metodo, bmpAlterar_material, bmpGravar_conf_result,
                           bpmGravarConfiguracao, BitBtn1})
        b->setEnabled(m_rights.alterar);
    for (QPushButton *b : {bmpExcluir_result, bmpExcluir_metodo, bmpExcluir_material})
        b->setEnabled(m_rights.excluir);

    using Handler = void (TfrmGerenciamentoResultado::*)();
    const std::pair<QPushButton *, Handler> clicks[] = {
        {bmpInserir_result, &TfrmGerenciamentoResultado::bmpInserir_resultClick},
        {bmpAlterar_result, &TfrmGerenciamentoResultado::bmpAlterar_resultClick},
        {bmpExcluir_result, &TfrmGerenciamentoResultado::bmpExcluir_resultClick},
        {bmpLimpar_result, &TfrmGerenciamentoResultado::bmpLimpar_resultClick},
        {bmpInserir_metodo, &TfrmGerenciamentoResultado::bmpInserir_metodoClick},
        {bmpAlterar_metodo, &TfrmGerenciamentoResultado::bmpAlterar_metodoClick},
        {bmpExcluir_metodo, &TfrmGerenciamentoResultado::bmpExcluir_metodoClick},
        {bmpLimpar_metodo, &TfrmGerenciamentoResultado::bmpLimpar_metodoClick},
        {bmpInserir_material, &TfrmGerenciamentoResultado::bmpInserir_materialClick},
        {bmpAlterar_material, &TfrmGerenciamentoResultado::bmpAlterar_materialClick},
        {bmpExcluir_material, &TfrmGerenciamentoResultado::bmpExcluir_materialClick},
        {bmpLimpar_material, &TfrmGerenciamentoResultado::bmpLimpar_materialClick},
        {bmpCarrega_conf_result, &TfrmGerenciamentoResultado::bmpCarrega_conf_resultClick},
        {bmpGravar_conf_result, &TfrmGerenciamentoResultado::bmpGravar_conf_resultClick},
        {BitBtn14, &TfrmGerenciamentoResultado::BitBtn14Click},
        {bpmGravarConfiguracao, &TfrmGerenciamentoResultado::bpmGravarConfiguracaoClick},
        {BitBtn1, &TfrmGerenciamentoResultado::BitBtn1Click},
    };
    for (const auto &[button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    connect(ckbSelTudo, &QCheckBox::clicked, this, [this](bool on) { setAllChecked(cklTipoMetodoExame, on); });
    connect(dbgMaterial, &vetra::ui::DbGrid::titleClicked, this,
            [this](int, const QString &field) { dbgMaterialTitleClick(field); });
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, [this] { cbbDistritoChange(); });
    connect(cbbConfMaterialBialogico, &QComboBox::currentIndexChanged, this, [this] { cbbConfMaterialBialogicoChange(); });
    connect(ckbSelTudoMetodologia, &QCheckBox::clicked, this, [this](bool on) { setAllChecked(cklConfMatodo, on); });
    connect(pgcResponsavelTecnico, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 3)
            TabSheet4Enter();
    });

    connect(qryTipoResultado, &Query::afterScroll, this, [this] { qryTipoResultadoAfterScroll(); });
    connect(qryTipoMetodoExame, &Query::afterScroll, this, [this] { qryTipoMetodoExameAfterScroll(); });
    connect(qryMaterial, &Query::afterScroll, this, [this] { qryMaterialAfterScroll(); });
    // The method grid and the first lookup are one list: choosing in either moves the other.
    connect(dblPrimeiroResultado, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < qryTipoMetodoExame->recordCount())
            qryTipoMetodoExame->moveTo(index);
    });

    // Opening.
    openTechnicians();
    showCurrentTechnician();
    openResults();
    openMethods();
    openMaterials();
    qryTipoMetodoExame2->setSql(QStringLiteral("select id_tipo_metodo_exame, nome from tipo_metodo_exame"));
    openSecondMethods({});
    fillLegend();
    // Enter in the name and description fields moves on.
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(760, 540);
}

TfrmGerenciamentoResultado::~TfrmGerenciamentoResultado() = default;

void TfrmGerenciamentoResultado::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    if (m_refused)
        return;
    if (!mayWrite()) {
        m_refused = true;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// ---- Helpers ------------------------------------------------------------------------------------

QList<QVariantList> TfrmGerenciamentoResultado::rows(const QString &sql, const QVariantMap &params)
{
    Query &q = *m_aux;
    q.close();
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    QList<QVariantList> result;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.value(r, c);
        result << row;
    }
    q.close();
    return result;
}

void TfrmGerenciamentoResultado::run(const QString &sql, const QVariantMap &params)
{
    Query &q = *m_aux;
    q.close();
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

bool TfrmGerenciamentoResultado::exists(const QString &sql, const QVariantMap &params)
{
    return !rows(sql + QStringLiteral(" limit 1"), params).isEmpty();
}

qint64 TfrmGerenciamentoResultado::insertNumbered(const QString &table, const QString &keyColumn, const QString &sql,
                                                  QVariantMap params)
{
    // table and keyColumn come from this file's fixed texts.
    return vetra::db::insertWithNextKey(
        m_aux->database(), table, {},
        [&] {
            const QList<QVariantList> r =
                rows(QStringLiteral("select max(") + keyColumn + QStringLiteral(") from ") + table);
            return r.isEmpty() ? qint64(0) : r.first().value(0).toLongLong();
        },
        [&](qint64 key) {
            params.insert(QStringLiteral("pKey"), key);
            run(sql, params);
        });
}

bool TfrmGerenciamentoResultado::mayWrite()
{
    if (vetra::lab_intake::mayUseLaboratoryScreens(m_aux->database()))
        return true;
    info(QStringLiteral("Acesso permitido somente ao laboratório e ao nível central."));
    return false;
}

void TfrmGerenciamentoResultado::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}

bool TfrmGerenciamentoResultado::write(const std::function<void(const QVariantMap &audit)> &work, bool stamped,
                                       const QString &failure)
{
    try {
        vetra::db::Database &db = m_aux->database();
        QVariantMap audit;
        if (stamped)
            audit = {{QStringLiteral("pPor"), session().userCode()}, {QStringLiteral("pEm"), db.serverNow()}};
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        work(audit);
        tx.commit();
    } catch (const std::exception &e) {
        if (failure.isEmpty())
            vetra::ui::Application::showError(e, this);
        else
            vetra::ui::messages().error(failure, this);
        return false;
    }
    return true;
}

namespace {

QVariantMap merged(QVariantMap values, const QVariantMap &more)
{
    values.insert(more);
    return values;
}

bool onRow(const Query &q)
{
    return q.isOpen() && !q.isEmpty();
}

// The name and description pages show the current row in their two fields.
void showNameAndDescription(Query &q, QLineEdit *name, QLineEdit *description)
{
    if (!onRow(q))
        return;
    name->setText(q.field(QStringLiteral("nome")).asString().trimmed());
    description->setText(q.field(QStringLiteral("descricao")).asString().trimmed());
}

QVariantMap typedNameAndDescription(const QLineEdit *name, const QLineEdit *description)
{
    return {{QStringLiteral("pNome"), name->text().trimmed()}, {QStringLiteral("pDescricao"), description->text().trimmed()}};
}

void clearNameAndDescription(QLineEdit *name, QLineEdit *description)
{
    name->clear();
    description->clear();
}

} // namespace

// ---- Result codes -------------------------------------------------------------------------------

void TfrmGerenciamentoResultado::openResults()
{
    Query &q = *qryTipoResultado;
    q.close();
    q.setSql(QStringLiteral("select Id_Tipo_resultado, nome, descricao, ind_inativo from tipo_resultado "
                            "order by Id_Tipo_resultado"));
    q.open();
    // The method page ticks among every result code.
    cklTipoMetodoExame->clear();
    for (int r = 0; r < q.recordCount(); ++r)
        addChecked(cklTipoMetodoExame, q.value(r, 1).toString().trimmed());
    q.first();
    qryTipoResultadoAfterScroll();
    qryTipoMetodoExameAfterScroll();
}

void TfrmGerenciamentoResultado::qryTipoResultadoAfterScroll()
{
    showNameAndDescription(*qryTipoResultado, mkeNomeTipoResultado, edtDescricaoResultado);
}

void TfrmGerenciamentoResultado::bmpInserir_resultClick()
{
    const QString name = mkeNomeTipoResultado->text().trimmed().toUpper();
    const QString description = edtDescricaoResultado->text().trimmed();
    if (name.isEmpty())
        return void(refuse(mkeNomeTipoResultado, QStringLiteral("Falta preencher o nome do resultado.")));
    if (description.isEmpty())
        return void(refuse(edtDescricaoResultado, QStringLiteral("Falta preencher a descrição do resultado.")));
    if (exists(QStringLiteral("select nome from tipo_resultado where nome = :pNome"),
               {{QStringLiteral("pNome"), name.left(2)}}))
        return void(refuse(mkeNomeTipoResultado, QStringLiteral("Já foi cadastrado um resultado com este nome.")));
    if (!mayWrite())
        return;
    const bool written = write(
        [&](const QVariantMap &audit) {
            insertNumbered(QStringLiteral("tipo_resultado"), QStringLiteral("Id_Tipo_resultado"),
                           QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao, inserido_por, "
                                          "Inserido_em) values (:pKey, :pNome, :pDescricao, :pPor, :pEm)"),
                           merged({{QStringLiteral("pNome"), name.left(2)}, {QStringLiteral("pDescricao"), description}},
                                  audit));
        },
        true, QStringLiteral("Erro ao tentar gravar registro! Entre em contato com o administrador do sistema."));
    if (!written)
        return;
    openResults();
    fillLegend();
    info(QStringLiteral("Operação realisada com sucesso!"));
}

void TfrmGerenciamentoResultado::bmpAlterar_resultClick()
{
    Query &q = *qryTipoResultado;
    if (!onRow(q))
        return info(QStringLiteral("Registro para alteração não localizado!"));
    if (!vetra::ui::messages().confirmCancel(
            QStringLiteral("Tem certeza que deseja alterar o registro, toda combinação de resultado será afetada?"), this))
        return;
    if (!mayWrite())
        return;
    const QVariant id = q.field(QStringLiteral("Id_Tipo_resultado")).asVariant();
    const bool written = write(
        [&](const QVariantMap &audit) {
            run(QStringLiteral("update tipo_resultado set nome = :pNome, descricao = :pDescricao, Modificado_Por = :pPor, "
                                "Modificado_em = :pEm where Id_Tipo_resultado = :pId"),
                 merged({{QStringLiteral("pNome"), mkeNomeTipoResultado->text().trimmed().toUpper()},
                         {QStringLiteral("pDescricao"), edtDescricaoResultado->text().trimmed()},
                         {QStringLiteral("pId"), id}},
                        audit));
        },
        true);
    if (!written)
        return;
    openResults();
    qryTipoResultado->locate(QStringLiteral("Id_Tipo_resultado"), id);
    fillLegend();
}

void TfrmGerenciamentoResultado::bmpExcluir_resultClick()
{
    Query &q = *qryTipoResultado;
    if (!onRow(q))
        return;
    const QVariant id = q.field(QStringLiteral("Id_Tipo_resultado")).asVariant();
    const QString code = q.field(QStringLiteral("nome")).asString().trimmed();
    const QVariantMap byCode{{QStringLiteral("pNome"), code}};
    // Rules and samples hold the code itself, exams its identifier.
    const bool used =
        exists(QStringLiteral("select id_resultado_exame from resultado_exame where resultado_1 = :pNome or "
                              "resultado_2 = :pNome"),
               byCode)
        || exists(QStringLiteral("select codamostra from zk740042 where resultelisa = :pNome or resultrifi = :pNome or "
                                 "resultamostra = :pNome"),
                  byCode)
        || exists(QStringLiteral("select Id_exame from exame where Id_Tipo_resultado = :pId"), {{QStringLiteral("pId"), id}});
    if (used)
        return info(QStringLiteral("Já existe registro utilizando este tipo de resultado\rEle não pode ser excluído!"));
    if (!vetra::ui::messages().confirmCancel(kExcluirRegistro, this) || !mayWrite())
        return;
    const QVariantMap byId{{QStringLiteral("pId"), id}};
    const bool written = write(
        [&](const QVariantMap &) {
            run(QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where Id_Tipo_resultado = :pId"), byId);
            run(QStringLiteral("delete from tipo_resultado where Id_Tipo_resultado = :pId"), byId);
        },
        false);
    if (!written)
        return;
    openResults();
    fillLegend();
}

void TfrmGerenciamentoResultado::bmpLimpar_resultClick()
{
    clearNameAndDescription(mkeNomeTipoResultado, edtDescricaoResultado);
    mkeNomeTipoResultado->setFocus();
}

// ---- Methods ------------------------------------------------------------------------------------

void TfrmGerenciamentoResultado::openMethods(const QVariant &current)
{
    Query &q = *qryTipoMetodoExame;
    q.close();
    q.setSql(QStringLiteral("select id_tipo_metodo_exame, nome, descricao, ind_inativo from tipo_metodo_exame "
                            "order by id_tipo_metodo_exame"));
    q.open();
    dblPrimeiroResultado->clear();
    for (int r = 0; r < q.recordCount(); ++r)
        dblPrimeiroResultado->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));
    dblPrimeiroResultado->setCurrentIndex(-1);
    if (current.isValid())
        q.locate(QStringLiteral("id_tipo_metodo_exame"), current);
    qryTipoMetodoExameAfterScroll();
}

void TfrmGerenciamentoResultado::qryTipoMetodoExameAfterScroll()
{
    Query &q = *qryTipoMetodoExame;
    if (!onRow(q))
        return;
    if (dblPrimeiroResultado->count() == q.recordCount())
        dblPrimeiroResultado->setCurrentIndex(q.row());
    showNameAndDescription(q, edtNomeTipoMetodoExame, edtDescricaoTipoMetodoExame);
    QSet<QString> linked;
    for (const QVariantList &r : rows(QStringLiteral("select b.nome from Tipo_resultado_Tipo_metodo_exame a "
                                                     "join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado) "
                                                     "where a.id_tipo_metodo_exame = :pMetodo"),
                                      {{QStringLiteral("pMetodo"), q.field(QStringLiteral("id_tipo_metodo_exame")).asVariant()}}))
        linked << r.value(0).toString().trimmed();
    for (int i = 0; i < cklTipoMetodoExame->count(); ++i)
        cklTipoMetodoExame->item(i)->setCheckState(linked.contains(cklTipoMetodoExame->item(i)->text()) ? Qt::Checked
                                                                                                         : Qt::Unchecked);
}

bool TfrmGerenciamentoResultado::methodFieldsRefused(bool inserting)
{
    const QString name = edtNomeTipoMetodoExame->text().trimmed();
    if (inserting && !name.isEmpty()
        && exists(QStringLiteral("select nome from tipo_metodo_exame where nome = :pNome"), {{QStringLiteral("pNome"), name}})) {
        refuse(edtNomeTipoMetodoExame, QStringLiteral("O método ") + name + QStringLiteral(" já existe."));
        return true;
    }
    if (name.isEmpty())
        return !refuse(edtNomeTipoMetodoExame, QStringLiteral("Falta digitar o nome!"));
    if (edtDescricaoTipoMetodoExame->text().trimmed().isEmpty())
        return !refuse(edtDescricaoTipoMetodoExame, QStringLiteral("Falta digitar a descrição!"));
    bool ticked = false;
    for (int i = 0; i < cklTipoMetodoExame->count() && !ticked; ++i)
        ticked = cklTipoMetodoExame->item(i)->checkState() == Qt::Checked;
    if (!ticked)
        return !refuse(cklTipoMetodoExame, QStringLiteral("Falta selecionar algum tipo de resultado para este método!"));
    return false;
}

void TfrmGerenciamentoResultado::writeMethodResults(const QVariant &method)
{
    run(QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = :pMetodo"),
         {{QStringLiteral("pMetodo"), method}});
    for (int i = 0; i < cklTipoMetodoExame->count(); ++i) {
        if (cklTipoMetodoExame->item(i)->checkState() != Qt::Checked)
            continue;
        run(QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                            "select Id_Tipo_resultado, :pMetodo from tipo_resultado where nome = :pNome"),
             {{QStringLiteral("pMetodo"), method}, {QStringLiteral("pNome"), cklTipoMetodoExame->item(i)->text()}});
    }
}

void TfrmGerenciamentoResultado::bmpInserir_metodoClick()
{
    if (methodFieldsRefused(true) || !mayWrite())
        return;
    qint64 id = 0;
    const bool written = write(
        [&](const QVariantMap &audit) {
            id = insertNumbered(QStringLiteral("tipo_metodo_exame"), QStringLiteral("id_tipo_metodo_exame"),
                                QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao, "
                                               "ind_inativo, inserido_por, inserido_em) values (:pKey, :pNome, "
                                               ":pDescricao, '', :pPor, :pEm)"),
                                merged(typedNameAndDescription(edtNomeTipoMetodoExame, edtDescricaoTipoMetodoExame), audit));
            writeMethodResults(id);
        },
        true);
    if (written)
        openMethods(id);
}

void TfrmGerenciamentoResultado::bmpAlterar_metodoClick()
{
    Query &q = *qryTipoMetodoExame;
    if (!onRow(q))
        return info(QStringLiteral("Registro para alteração não localizado!"));
    if (methodFieldsRefused(false) || !mayWrite())
        return;
    const QVariant id = q.field(QStringLiteral("id_tipo_metodo_exame")).asVariant();
    const bool written = write(
        [&](const QVariantMap &audit) {
            QVariantMap values = merged(typedNameAndDescription(edtNomeTipoMetodoExame, edtDescricaoTipoMetodoExame), audit);
            values.insert(QStringLiteral("pId"), id);
            run(QStringLiteral("update tipo_metodo_exame set nome = :pNome, descricao = :pDescricao, ind_inativo = '', "
                                "modificado_por = :pPor, modificado_em = :pEm where id_tipo_metodo_exame = :pId"),
                 values);
            writeMethodResults(id);
        },
        true);
    if (written)
        openMethods(id);
}

void TfrmGerenciamentoResultado::bmpExcluir_metodoClick()
{
    Query &q = *qryTipoMetodoExame;
    if (!onRow(q))
        return;
    const QVariantMap byId{{QStringLiteral("pId"), q.field(QStringLiteral("id_tipo_metodo_exame")).asVariant()}};
    if (exists(QStringLiteral("select id_resultado_exame from resultado_exame where id_tipo_metodo_exame_1 = :pId or "
                              "id_tipo_metodo_exame_2 = :pId"),
               byId)
        || exists(QStringLiteral("select Id_exame from exame where Id_tipo_metodo_exame = :pId"), byId))
        return info(QStringLiteral("Já houve digitação para este método. O registro não poderá ser excluído."));
    if (exists(QStringLiteral("select Id_lote_exame from lote_exame where id_tipo_metodo_exame = :pId"), byId))
        return info(QStringLiteral("Existe lote de exames utilizando este método. O registro não poderá ser excluído."));
    if (!vetra::ui::messages().confirmCancel(kExcluirRegistro, this) || !mayWrite())
        return;
    const bool written = write(
        [&](const QVariantMap &) {
            run(QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = :pId"), byId);
            run(QStringLiteral("delete from tipo_metodo_exame_tipo_amostra where id_tipo_metodo_exame = :pId"), byId);
            run(QStringLiteral("delete from tipo_metodo_exame where id_tipo_metodo_exame = :pId"), byId);
        },
        false, QStringLiteral("Erro na tentativa de excluir o registro."));
    if (!written)
        return;
    openMethods();
    info(QStringLiteral("Registro excluído com sucesso!"));
}

void TfrmGerenciamentoResultado::bmpLimpar_metodoClick()
{
    clearNameAndDescription(edtNomeTipoMetodoExame, edtDescricaoTipoMetodoExame);
    setAllChecked(cklTipoMetodoExame, false);
    edtNomeTipoMetodoExame->setFocus();
}

// ---- Materials ----------------------------------------------------------------------------------

void TfrmGerenciamentoResultado::openMaterials(const QVariant &current)
{
    Query &q = *qryMaterial;
    q.close();
    // m_materialOrder is one of the grid's fixed columns.
    q.setSql(QStringLiteral("select id_tipo_amostra, nome, descricao from tipo_amostra order by ") + m_materialOrder
             + QStringLiteral(", id_tipo_amostra"));
    q.open();
    if (current.isValid())
        q.locate(QStringLiteral("id_tipo_amostra"), current);
    qryMaterialAfterScroll();
}

void TfrmGerenciamentoResultado::qryMaterialAfterScroll()
{
    showNameAndDescription(*qryMaterial, edtNomeMaterial, edtDescricaoMaterial);
}

bool TfrmGerenciamentoResultado::materialFieldsRefused()
{
    if (edtNomeMaterial->text().trimmed().isEmpty())
        return !refuse(edtNomeMaterial, QStringLiteral("Falta digitar o nome do material biológico!"));
    if (edtDescricaoMaterial->text().trimmed().isEmpty())
        return !refuse(edtDescricaoMaterial, QStringLiteral("Falta digitar a descrição!"));
    return false;
}

void TfrmGerenciamentoResultado::bmpInserir_materialClick()
{
    if (materialFieldsRefused() || !mayWrite())
        return;
    qint64 id = 0;
    const bool written = write(
        [&](const QVariantMap &audit) {
            id = insertNumbered(QStringLiteral("tipo_amostra"), QStringLiteral("id_tipo_amostra"),
                                QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome, descricao, inserido_por, "
                                               "inserido_em) values (:pKey, :pNome, :pDescricao, :pPor, :pEm)"),
                                merged(typedNameAndDescription(edtNomeMaterial, edtDescricaoMaterial), audit));
        },
        true);
    if (written)
        openMaterials(id);
}

void TfrmGerenciamentoResultado::bmpAlterar_materialClick()
{
    Query &q = *qryMaterial;
    if (!onRow(q))
        return info(QStringLiteral("Registro para alteração não localizado!"));
    if (materialFieldsRefused() || !mayWrite())
        return;
    const QVariant id = q.field(QStringLiteral("id_tipo_amostra")).asVariant();
    const bool written = write(
        [&](const QVariantMap &audit) {
            QVariantMap values = merged(typedNameAndDescription(edtNomeMaterial, edtDescricaoMaterial), audit);
            values.insert(QStringLiteral("pId"), id);
            run(QStringLiteral("update tipo_amostra set nome = :pNome, descricao = :pDescricao, ind_inativo = '', "
                                "Ind_digitacao_distrito = '', modificado_por = :pPor, modificado_em = :pEm "
                                "where id_tipo_amostra = :pId"),
                 values);
        },
        true);
    if (written)
        openMaterials(id);
}

void TfrmGerenciamentoResultado::bmpExcluir_materialClick()
{
    Query &q = *qryMaterial;
    if (!onRow(q))
        return info(QStringLiteral("Nenhum registro selecionado para exclusão!"));
    const QVariantMap byId{{QStringLiteral("pId"), q.field(QStringLiteral("id_tipo_amostra")).asVariant()}};
    if (exists(QStringLiteral("select id_tipo_amostra from tipo_metodo_exame_tipo_amostra where id_tipo_amostra = :pId"),
               byId)
        || exists(QStringLiteral("select Id_exame from exame where Id_tipo_amostra = :pId"), byId))
        return info(QStringLiteral("O registro não pode ser excluído, pois está sendo usado!"));
    if (!vetra::ui::messages().confirmCancel(kExcluirRegistro, this) || !mayWrite())
        return;
    const bool written = write(
        [&](const QVariantMap &) { run(QStringLiteral("delete from tipo_amostra where id_tipo_amostra = :pId"), byId); },
        false);
    if (written)
        openMaterials();
}

void TfrmGerenciamentoResultado::bmpLimpar_materialClick()
{
    clearNameAndDescription(edtNomeMaterial, edtDescricaoMaterial);
    edtNomeMaterial->setFocus();
}

void TfrmGerenciamentoResultado::dbgMaterialTitleClick(const QString &field)
{
    // Only the grid's own columns sort the list.
    static const QStringList sortable{QStringLiteral("nome"), QStringLiteral("descricao")};
    if (!sortable.contains(field))
        return;
    m_materialOrder = field;
    openMaterials();
}

// ---- Rule grid ----------------------------------------------------------------------------------

void TfrmGerenciamentoResultado::fillLegend()
{
    QStringList lines;
    for (const QVariantList &r : rows(QStringLiteral("select nome, descricao from tipo_resultado order by nome")))
        lines << r.value(0).toString().trimmed() + QStringLiteral(" - ") + r.value(1).toString().trimmed();
    lines << QStringLiteral("NA - Não se aplica");
    memOpcaoResult->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmGerenciamentoResultado::TabSheet4Enter()
{
    const QVariant current = qryTipoMetodoExame->isOpen() && !qryTipoMetodoExame->isEmpty()
                                 ? qryTipoMetodoExame->field(QStringLiteral("id_tipo_metodo_exame")).asVariant()
                                 : QVariant();
    const QVariant second = dblSegundoResultado->currentData();
    openMethods(current);
    dblPrimeiroResultado->setCurrentIndex(current.isValid() ? qryTipoMetodoExame->row() : -1);
    openSecondMethods(second);
}

void TfrmGerenciamentoResultado::openSecondMethods(const QVariant &current)
{
    Query &q = *qryTipoMetodoExame2;
    q.close();
    q.open();
    dblSegundoResultado->clear();
    for (int r = 0; r < q.recordCount(); ++r)
        dblSegundoResultado->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));
    dblSegundoResultado->setCurrentIndex(current.isValid() ? dblSegundoResultado->findData(current) : -1);
}

void TfrmGerenciamentoResultado::bmpCarrega_conf_resultClick()
{
    if (dblPrimeiroResultado->currentIndex() < 0)
        return void(refuse(dblPrimeiroResultado, QStringLiteral("Falta selecionar o primeiro método de exame.")));
    if (dblSegundoResultado->currentIndex() < 0)
        return void(refuse(dblSegundoResultado, QStringLiteral("Falta selecionar o segundo método de exame.")));
    const QVariant m1 = dblPrimeiroResultado->currentData();
    const QVariant m2 = dblSegundoResultado->currentData();
    const QString codesOf = QStringLiteral("select b.nome from Tipo_resultado_Tipo_metodo_exame a "
                                           "join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado) "
                                           "where a.id_tipo_metodo_exame = :pMetodo order by b.Id_Tipo_resultado");
    const QList<QVariantList> first = rows(codesOf, {{QStringLiteral("pMetodo"), m1}});
    const QList<QVariantList> second = rows(codesOf, {{QStringLiteral("pMetodo"), m2}});
    QHash<QPair<QString, QString>, QString> rules;
    for (const QVariantList &r : rows(QStringLiteral("select resultado_1, resultado_2, resultado_final from resultado_exame "
                                                     "where id_tipo_metodo_exame_1 = :pM1 and id_tipo_metodo_exame_2 = :pM2"),
                                      {{QStringLiteral("pM1"), m1}, {QStringLiteral("pM2"), m2}}))
        rules.insert({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()}, r.value(2).toString().trimmed());

    stgPrincipal->clearContents();
    stgPrincipal->setRowCount(int(first.size() * second.size()));
    stgPrincipal->setHorizontalHeaderLabels({QStringLiteral("Result. ") + dblPrimeiroResultado->currentText(),
                                             QStringLiteral("Result. ") + dblSegundoResultado->currentText(),
                                             QStringLiteral("Resultado final")});
    int row = 0;
    for (const QVariantList &a : first) {
        for (const QVariantList &b : second) {
            const QString r1 = a.value(0).toString().trimmed();
            const QString r2 = b.value(0).toString().trimmed();
            for (int c = 0; c < 2; ++c) {
                auto *fixed = new QTableWidgetItem(c == 0 ? r1 : r2);
                fixed->setFlags(Qt::ItemIsEnabled);
                stgPrincipal->setItem(row, c, fixed);
            }
            stgPrincipal->setItem(row, 2, new QTableWidgetItem(rules.value({r1, r2})));
            ++row;
        }
    }
    m_loaded1 = m1;
    m_loaded2 = m2;
    stgPrincipal->setFocus();
    if (stgPrincipal->rowCount() > 0)
        stgPrincipal->setCurrentCell(0, 2);
}

void TfrmGerenciamentoResultado::bmpGravar_conf_resultClick()
{
    if (!m_loaded1.isValid() || !m_loaded2.isValid())
        return void(refuse(bmpCarrega_conf_result, QStringLiteral("Falta carregar a combinação de resultados.")));
    // The whole grid is checked before anything is written.
    QSet<QString> codes{kNaoSeAplica};
    for (const QVariantList &r : rows(QStringLiteral("select nome from tipo_resultado")))
        codes << r.value(0).toString().trimmed().toUpper();
    for (int row = 0; row < stgPrincipal->rowCount(); ++row) {
        const QString result = cell(stgPrincipal, row, 2);
        if (result.isEmpty()) {
            stgPrincipal->setCurrentCell(row, 2);
            return void(refuse(stgPrincipal, QStringLiteral("Falta preecher o resultado da combinação: ")
                                                 + cell(stgPrincipal, row, 0) + QStringLiteral(" e ")
                                                 + cell(stgPrincipal, row, 1)));
        }
        if (!codes.contains(result)) {
            stgPrincipal->setCurrentCell(row, 2);
            return void(refuse(stgPrincipal, QStringLiteral("O valor de resultado \"") + result
                                                 + QStringLiteral("\" não é valido.")));
        }
    }
    if (!mayWrite())
        return;
    write(
        [&](const QVariantMap &audit) {
            const QVariantMap pair{{QStringLiteral("pM1"), m_loaded1}, {QStringLiteral("pM2"), m_loaded2}};
            run(QStringLiteral("delete from resultado_exame where id_tipo_metodo_exame_1 = :pM1 and "
                                "id_tipo_metodo_exame_2 = :pM2"),
                 pair);
            for (int row = 0; row < stgPrincipal->rowCount(); ++row) {
                QVariantMap values = pair;
                values.insert(QStringLiteral("pR1"), cell(stgPrincipal, row, 0));
                values.insert(QStringLiteral("pR2"), cell(stgPrincipal, row, 1));
                values.insert(QStringLiteral("pFinal"), cell(stgPrincipal, row, 2));
                values.insert(audit);
                insertNumbered(QStringLiteral("resultado_exame"), QStringLiteral("id_resultado_exame"),
                               QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, "
                                              "resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final, "
                                              "Inserido_por, Inserido_em) values (:pKey, :pM1, :pR1, :pM2, :pR2, :pFinal, "
                                              ":pPor, :pEm)"),
                               values);
            }
        },
        true);
}

void TfrmGerenciamentoResultado::BitBtn14Click()
{
    TfrmRelCombinacaoResultado().preview(this);
}

// ---- District configuration ---------------------------------------------------------------------

void TfrmGerenciamentoResultado::cbbDistritoChange()
{
    cklConfMatodo->clear();
    ckbDigitacao_distrito->setChecked(false);
    const QSignalBlocker block(cbbConfMaterialBialogico);
    cbbConfMaterialBialogico->clear();
    for (const QVariantList &r : rows(QStringLiteral("select id_tipo_amostra, nome from tipo_amostra order by id_tipo_amostra")))
        cbbConfMaterialBialogico->addItem(r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString().trimmed());
    cbbConfMaterialBialogico->setCurrentIndex(-1);
    lblMetodo->setText(QStringLiteral("Metodo"));
}

void TfrmGerenciamentoResultado::cbbConfMaterialBialogicoChange()
{
    cklConfMatodo->clear();
    if (cbbConfMaterialBialogico->currentIndex() < 0 || cbbDistrito->currentIndex() < 0) {
        lblMetodo->setText(QStringLiteral("Metodo"));
        return;
    }
    const QVariant district = leadingNumber(cbbDistrito->currentText());
    const QVariant material = leadingNumber(cbbConfMaterialBialogico->currentText());
    ckbDigitacao_distrito->setChecked(exists(
        QStringLiteral("select id_digita_result_distrito from digita_result_distrito where numdistrito = :pDistrito"),
        {{QStringLiteral("pDistrito"), district}}));
    QSet<qint64> linked;
    for (const QVariantList &r : rows(QStringLiteral("select id_tipo_metodo_exame from tipo_metodo_exame_tipo_amostra "
                                                     "where id_tipo_amostra = :pMaterial and numDistrito = :pDistrito"),
                                      {{QStringLiteral("pMaterial"), material}, {QStringLiteral("pDistrito"), district}}))
        linked << r.value(0).toLongLong();
    for (const QVariantList &r : rows(QStringLiteral("select id_tipo_metodo_exame, nome from tipo_metodo_exame "
                                                     "order by id_tipo_metodo_exame")))
        addChecked(cklConfMatodo, r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString().trimmed(),
                   linked.contains(r.value(0).toLongLong()));
    lblMetodo->setText(QStringLiteral("Método para \"") + cbbConfMaterialBialogico->currentText() + QLatin1Char('"'));
}

void TfrmGerenciamentoResultado::bpmGravarConfiguracaoClick()
{
    if (cbbDistrito->currentIndex() < 0)
        return void(refuse(cbbDistrito, QStringLiteral("Falta selecionar o distrito.")));
    if (cbbConfMaterialBialogico->currentIndex() < 0)
        return void(refuse(cbbConfMaterialBialogico, QStringLiteral("Falta selecionar o material biológico.")));
    if (!mayWrite())
        return;
    const QVariant district = leadingNumber(cbbDistrito->currentText());
    const QVariant material = leadingNumber(cbbConfMaterialBialogico->currentText());
    const bool written = write(
        [&](const QVariantMap &) {
            const QVariantMap byDistrict{{QStringLiteral("pDistrito"), district}};
            if (ckbDigitacao_distrito->isChecked()) {
                if (!exists(QStringLiteral("select id_digita_result_distrito from digita_result_distrito "
                                           "where numdistrito = :pDistrito"),
                            byDistrict))
                    insertNumbered(QStringLiteral("digita_result_distrito"), QStringLiteral("id_digita_result_distrito"),
                                   QStringLiteral("insert into digita_result_distrito (id_digita_result_distrito, numdistrito) "
                                                  "values (:pKey, :pDistrito)"),
                                   byDistrict);
            } else {
                run(QStringLiteral("delete from digita_result_distrito where numdistrito = :pDistrito"), byDistrict);
            }
            QVariantMap pair = byDistrict;
            pair.insert(QStringLiteral("pMaterial"), material);
            run(QStringLiteral("delete from tipo_metodo_exame_tipo_amostra where id_tipo_amostra = :pMaterial and "
                                "numDistrito = :pDistrito"),
                 pair);
            for (int i = 0; i < cklConfMatodo->count(); ++i) {
                if (cklConfMatodo->item(i)->checkState() != Qt::Checked)
                    continue;
                QVariantMap values = pair;
                values.insert(QStringLiteral("pMetodo"), leadingNumber(cklConfMatodo->item(i)->text()));
                run(QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                    "numDistrito) values (:pMetodo, :pMaterial, :pDistrito)"),
                     values);
            }
        },
        false);
    if (!written)
        return;
    info(QStringLiteral("Operação realizada com sucesso!\rUsuário:") + session().vNmauxsan);
}

// ---- Responsible technician ---------------------------------------------------------------------

namespace {

const QString kTechnicians = QStringLiteral(
    "select a.cdauxsan, a.nmauxsan, a.Nome as usu_nome, a.BM, a.Id_conselho, b.Nome as conselho_nome, "
    "a.CodigoConselho, a.ResponsavelTecnico from zk740006 a left join conselho b on (a.Id_conselho = b.Id_conselho) "
    "where a.nridedis = 0 and a.CodigoConselho is not null");

} // namespace

void TfrmGerenciamentoResultado::openTechnicians()
{
    Query &q = *qryRespTec;
    q.close();
    q.setSql(kTechnicians + QStringLiteral(" order by a.Nome"));
    q.open();
    DBLookupComboBox1->clear();
    for (int r = 0; r < q.recordCount(); ++r)
        DBLookupComboBox1->addItem(q.value(r, 2).toString().trimmed(), q.value(r, 0));
    // Nothing is picked until the user picks.
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TfrmGerenciamentoResultado::showCurrentTechnician()
{
    const QList<QVariantList> current =
        rows(kTechnicians + QStringLiteral(" and a.ResponsavelTecnico = 'SIM' order by a.cdauxsan"));
    const QVariantList row = current.value(0);
    lblCod_vetra->setText(row.value(0).toString());
    lblNome->setText(row.value(2).toString().trimmed());
    lblConselho->setText(row.value(5).toString().trimmed());
    lblRegistroConselho->setText(row.value(6).toString().trimmed());
}

void TfrmGerenciamentoResultado::BitBtn1Click()
{
    if (DBLookupComboBox1->currentIndex() < 0)
        return void(refuse(DBLookupComboBox1, QStringLiteral("Falta selecionar o técnico responsável.")));
    if (!mayWrite())
        return;
    const bool written = write(
        [&](const QVariantMap &) {
            run(QStringLiteral("update zk740006 set ResponsavelTecnico = 'NAO' where nridedis = 0 and CodigoConselho is not null"));
            run(QStringLiteral("update zk740006 set ResponsavelTecnico = 'SIM' where nridedis = 0 and CodigoConselho is not "
                                "null and cdauxsan = :pUsuario"),
                 {{QStringLiteral("pUsuario"), DBLookupComboBox1->currentData()}});
        },
        false);
    if (!written)
        return;
    showCurrentTechnician();
    info(QStringLiteral("Operação realizada com sucesso."));
}
