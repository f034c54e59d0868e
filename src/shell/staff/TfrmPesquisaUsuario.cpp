#include "shell/staff/TfrmPesquisaUsuario.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "framework/UpperCaseValidator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPesquisaUsuario::TfrmPesquisaUsuario(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_qryPrincipal(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmPesquisaUsuario"));
    setWindowTitle(QStringLiteral("Pesquisa usuário."));

    edtCodigo = makeField<QLineEdit>(QStringLiteral("edtCodigo"));
    edtNome = makeField<QLineEdit>(QStringLiteral("edtNome"));
    edtNome->setMaxLength(40);
    edtNome->setValidator(new vetra::framework::UpperCaseValidator(edtNome));
    bmpPesquisar = makeButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    dbgPesquisa = new vetra::ui::DbGrid(this);
    dbgPesquisa->setObjectName(QStringLiteral("dbgPesquisa"));
    dbgPesquisa->setColumns({{QStringLiteral("distrito"), QStringLiteral("Distrito")},
                             {QStringLiteral("cdauxsan"), QStringLiteral("Código")},
                             {QStringLiteral("nmauxsan"), QStringLiteral("Nome")}});
    dbgPesquisa->bind(*m_qryPrincipal);

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Código"), edtCodigo), edtCodigo);
    form->addRow(makeLabel(QStringLiteral("Nome"), edtNome), edtNome);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(bmpPesquisar, 0, Qt::AlignBottom);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(bitOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgPesquisa, 1);
    layout->addLayout(bottom);
    resize(480, 360);

    connect(bmpPesquisar, &QPushButton::clicked, this, &TfrmPesquisaUsuario::bmpPesquisarClick);
    connect(bitOk, &QPushButton::clicked, this, &TfrmPesquisaUsuario::bitOkClick);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

TfrmPesquisaUsuario::~TfrmPesquisaUsuario() = default;

void TfrmPesquisaUsuario::setCodigo(const QString &code)
{
    edtCodigo->setText(code);
}

void TfrmPesquisaUsuario::setNome(const QString &name)
{
    edtNome->setText(name.toUpper());
}

void TfrmPesquisaUsuario::bmpPesquisarClick()
{
    if (m_tag != 1 && m_tag != 2)
        return;
    vetra::db::Query &q = *m_qryPrincipal;
    q.close();
    const QString code = edtCodigo->text().trimmed();
    const QString name = edtNome->text().trimmed();
    bool numeric = true;
    const int number = code.toInt(&numeric);
    if (!code.isEmpty() && !numeric) {
        vetra::ui::messages().info(QStringLiteral("Texto invalido para este tipo de pesquisa!"), this);
        return;
    }
    q.clear();
    q.add(QStringLiteral("select a.cdauxsan, upper(a.nmauxsan) as nmauxsan, trim(substr(b.Descricao, 7, 20)) as distrito"));
    q.add(QStringLiteral("from zk740006 a"));
    q.add(QStringLiteral("left join distrito b on (a.nridedis = b.codJVX)"));
    q.add(QStringLiteral("where 1=1"));
    if (!code.isEmpty()) {
        q.add(QStringLiteral("and a.cdauxsan = :pcdauxsan"));
        q.bind(QStringLiteral("pcdauxsan"), number);
    }
    if (!name.isEmpty()) {
        q.add(QStringLiteral("and upper(a.nmauxsan) like upper(:pnmauxsan)"));
        q.bind(QStringLiteral("pnmauxsan"), QLatin1Char('%') + name + QLatin1Char('%'));
    }
    q.add(QStringLiteral("order by a.nridedis, a.cdauxsan"));
    q.open();
}

void TfrmPesquisaUsuario::bitOkClick()
{
    if (m_tag == 1 || m_tag == 2) {
        vetra::db::Query &q = *m_qryPrincipal;
        Choice choice;
        if (q.isOpen() && !q.isEmpty()) {
            choice.cdauxsan = q.field(QStringLiteral("cdauxsan")).asString();
            choice.nmauxsan = q.field(QStringLiteral("nmauxsan")).asString();
        }
        m_chosen = choice;
    }
    accept();
}
