#include "shell/staff/TfrmUsuarioConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "framework/ActionListScreen.h"
#include "framework/UpperCaseValidator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct SearchField
{
    const char *caption;
    const char *column;
    bool numeric;
};

// The searchable columns; "Logun" is the login.
const SearchField searchFields[] = {
    {"Código", "cdauxsan", true},
    {"Nome", "Nome", false},
    {"Distrito", "nridedis", true},
    {"Logun", "nmauxsan", false},
};

const SearchField *chosenField(const QComboBox *combo)
{
    const int i = combo->currentIndex();
    return i >= 0 && i < int(std::size(searchFields)) ? &searchFields[i] : nullptr;
}

} // namespace

TfrmUsuarioConsulta::TfrmUsuarioConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmUsuarioConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));

    cbxCampo = makeField<QComboBox>(QStringLiteral("cbxCampo"));
    for (const SearchField &f : searchFields)
        cbxCampo->addItem(QString::fromUtf8(f.caption));
    cbxCampo->setCurrentIndex(3);
    edtTexto = makeField<QLineEdit>(QStringLiteral("edtTexto"));
    edtTexto->setValidator(new vetra::framework::UpperCaseValidator(edtTexto));
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));

    dbgConsulta = new vetra::ui::DbGrid(this);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    const QList<vetra::ui::DbGrid::Column> columns{
        {QStringLiteral("cdauxsan"), QStringLiteral("Código")},
        {QStringLiteral("Nome"), QStringLiteral("Nome")},
        {QStringLiteral("nmauxsan"), QStringLiteral("Logun")},
        {QStringLiteral("tpvinsan"), QStringLiteral("Vínculo")},
        {QStringLiteral("nridedis"), QStringLiteral("Distrito")},
        {QStringLiteral("cdatisan"), QStringLiteral("Perfil")},
        {QStringLiteral("Apelido"), QStringLiteral("Apelido")},
        {QStringLiteral("CPF"), QStringLiteral("CPF")},
        {QStringLiteral("CI"), QStringLiteral("Identidade")},
        {QStringLiteral("OrgaoEspeditor"), QStringLiteral("Orgão Exp.")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("LogradouroTipo"), QStringLiteral("Tipo Logr.")},
        {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")},
        {QStringLiteral("Numero"), QStringLiteral("Número")},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento")},
        {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},
        {QStringLiteral("Telefone1"), QStringLiteral("Telefone1")},
        {QStringLiteral("Telefone2"), QStringLiteral("Telefone2")},
        {QStringLiteral("GrupoUsuario"), QStringLiteral("Grupo")},
        {QStringLiteral("Bloqueado"), QStringLiteral("Bloqueado")},
        {QStringLiteral("Empresa"), QStringLiteral("Empresa")},
        {QStringLiteral("Sexo"), QStringLiteral("Sexo")},
        {QStringLiteral("DataNascimento"), QStringLiteral("Data Nasc.")},
        {QStringLiteral("ReferenciaEndereco"), QStringLiteral("Referência")},
        {QStringLiteral("Vinculo"), QStringLiteral("Cód. Vínculo")},
        {QStringLiteral("Distrito"), QStringLiteral("Unidade")},
        {QStringLiteral("Cargo"), QStringLiteral("Cargo")},
    };
    dbgConsulta->setColumns(columns);
    dbgConsulta->bind(m_owner.qryPrincipal());
    dbgConsulta->installEventFilter(this);

    auto *params = new QGroupBox(QStringLiteral("Parâmetros"), this);
    auto *row = new QHBoxLayout(params);
    row->addWidget(makeLabel(QStringLiteral("Campo procurado:"), cbxCampo));
    row->addWidget(cbxCampo);
    row->addWidget(makeLabel(QStringLiteral("Texto:"), edtTexto));
    row->addWidget(edtTexto, 1);
    row->addWidget(bmpLocalizar);
    row->addWidget(bitOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(params);
    layout->addWidget(dbgConsulta, 1);
    resize(760, 420);

    connect(edtTexto, &QLineEdit::textEdited, this, &TfrmUsuarioConsulta::edtTextoKeyUp);
    connect(bmpLocalizar, &QPushButton::clicked, this, &TfrmUsuarioConsulta::bmpLocalizarClick);
    connect(bitOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmUsuarioConsulta::edtTextoKeyUp()
{
    const SearchField *f = chosenField(cbxCampo);
    vetra::db::Query &q = m_owner.qryPrincipal();
    if (!f || !q.isOpen())
        return;
    const QString text = edtTexto->text().trimmed();
    if (f->numeric) {
        bool ok = false;
        text.toLongLong(&ok);
        if (!ok)
            return;
    }
    q.locate(QString::fromLatin1(f->column), text, vetra::db::Query::PartialKey | vetra::db::Query::CaseInsensitive);
}

void TfrmUsuarioConsulta::bmpLocalizarClick()
{
    const QString text = edtTexto->text().trimmed();
    if (text.isEmpty()) {
        if (m_owner.qryPrincipal().isOpen())
            m_owner.qryPrincipal().first();
        return;
    }
    vetra::framework::ActionListScreen::Filter filter;
    if (const SearchField *f = chosenField(cbxCampo)) {
        const QString column = QString::fromLatin1(f->column);
        filter.condition = f->numeric ? QStringLiteral("CAST(%1 AS VARCHAR(20)) like :pTexto").arg(column)
                                      : QStringLiteral("upper(%1) like upper(:pTexto)").arg(column);
        filter.params.insert(QStringLiteral("pTexto"), QLatin1Char('%') + text + QLatin1Char('%'));
    }
    m_owner.reopen(filter);
}

bool TfrmUsuarioConsulta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgConsulta && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return vetra::ui::Screen::eventFilter(watched, event);
}
