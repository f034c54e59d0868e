#include "registers/streets/TfrmPesquisaLogradouro.h"

#include "registers/records/streets/StreetFrontageSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "framework/UpperCaseValidator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The fields a title click may sort by.
const QStringList &sortFields()
{
    static const QStringList fields{QStringLiteral("NUM_LOGR"), QStringLiteral("NUM_SEQU_LOGR"),
                                    QStringLiteral("TIP_LOGR"), QStringLiteral("NOM_LOGR"),
                                    QStringLiteral("NOM_BAIR")};
    return fields;
}

} // namespace

TfrmPesquisaLogradouro::TfrmPesquisaLogradouro(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_qryPrincipal(std::make_unique<vetra::db::Query>(QStringLiteral("DadosPadrao")))
    , m_qryTipoLograd(std::make_unique<vetra::db::Query>(QStringLiteral("DadosPadrao")))
{
    setObjectName(QStringLiteral("frmPesquisaLogradouro"));
    setWindowTitle(QStringLiteral("004 - Consulta Logradouro."));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPesquisa"));
    edtCodigo = new QLineEdit(page);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setValidator(new QIntValidator(0, 999999999, edtCodigo));
    dbcTipoLograd = new QComboBox(page);
    dbcTipoLograd->setObjectName(QStringLiteral("dbcTipoLograd"));
    edtLograd = new QLineEdit(page);
    edtLograd->setObjectName(QStringLiteral("edtLograd"));
    edtLograd->setMaxLength(50);
    edtLograd->setValidator(new vetra::framework::UpperCaseValidator(edtLograd));
    edtBairro = new QLineEdit(page);
    edtBairro->setObjectName(QStringLiteral("edtBairro"));
    edtBairro->setMaxLength(50);
    edtBairro->setValidator(new vetra::framework::UpperCaseValidator(edtBairro));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    dbgPrincipal = new vetra::ui::DbGrid(page);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Logradouros"));
    dbgPrincipal->setColumns({{QStringLiteral("NUM_LOGR"), QStringLiteral("Código")},
                              {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Seq.:")},
                              {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo Lograd.")},
                              {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                              {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}});
    dbgPrincipal->bind(*m_qryPrincipal);
    dbgPrincipal->setBackgroundHook([this](int, int column, const vetra::db::Query &) {
        return column == m_sortedColumn ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    });

    auto *fields = new QFormLayout;
    fields->addRow(makeLabel(QStringLiteral("Código:"), edtCodigo), edtCodigo);
    fields->addRow(makeLabel(QStringLiteral("Tipo:"), dbcTipoLograd), dbcTipoLograd);
    fields->addRow(makeLabel(QStringLiteral("Logradouro:"), edtLograd), edtLograd);
    fields->addRow(makeLabel(QStringLiteral("Bairro:"), edtBairro), edtBairro);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(BitBtn1, 0, Qt::AlignBottom);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    pageLayout->addWidget(dbgPrincipal, 1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs->addTab(page, QStringLiteral("Pesquisa logradouro"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    QStatusBar *bar = createStatusBar(QStringLiteral("StatusBar1"), 1);
    layout->addWidget(bar);
    resize(720, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmPesquisaLogradouro::BitBtn1Click);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, &TfrmPesquisaLogradouro::dbgPrincipalTitleClick);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

TfrmPesquisaLogradouro::~TfrmPesquisaLogradouro() = default;

void TfrmPesquisaLogradouro::firstShown()
{
    FormShow();
}

void TfrmPesquisaLogradouro::FormShow()
{
    vetra::db::Query &q = *m_qryTipoLograd;
    vetra::registers::StreetFrontageSearch::openViewStreetTypes(q);
    dbcTipoLograd->clear();
    dbcTipoLograd->addItem(QString());
    for (q.first(); !q.eof(); q.next())
        dbcTipoLograd->addItem(q.field(QStringLiteral("TIP_LOGR")).asString().trimmed());
}

void TfrmPesquisaLogradouro::BitBtn1Click()
{
    const Filters f{edtCodigo->text().trimmed(), dbcTipoLograd->currentText().trimmed(),
                    edtLograd->text().trimmed(), edtBairro->text().trimmed()};
    openSearch(f, {});
    m_lastSearch = f;
    m_sortedColumn = -1;
    dbgPrincipal->viewport()->update();
    setStatusPanel(0, QString::number(m_qryPrincipal->recordCount()) + QStringLiteral(" registros."));
}

void TfrmPesquisaLogradouro::openSearch(const Filters &f, const QString &orderBy)
{
    vetra::registers::StreetFrontageSearch::openView(*m_qryPrincipal, {f.codigo, f.tipo, f.lograd, f.bairro}, orderBy);
}

void TfrmPesquisaLogradouro::dbgPrincipalTitleClick(int column, const QString &field)
{
    const qsizetype i = sortFields().indexOf(field.toUpper());
    if (!m_lastSearch || i < 0)
        return;
    m_sortedColumn = -1;
    openSearch(*m_lastSearch, sortFields().at(i));
    m_sortedColumn = column;
    dbgPrincipal->viewport()->update();
}
