/*
 * Staff register screen: a list-and-form editor over table zk740006, keyed by code and district,
 * with two field pages, seven catalogue lookups, printing, a search dialog and a signature button.
 * ActionListScreen drives the dataset actions and calls back into the overrides here.
 * rowConditions limits a district user to their own district, checkRecord validates and pins the
 * profile, fillRecord stamps district, operation, access level and password hash, and newKey picks
 * the code. followState and actTrabalhandoCor follow the query's state and scrolling to set the
 * password field and the red, blinking inactive-row display.
 */
#include "shell/staff/TfrmUsuario.h"

#include "framework/InnerWindow.h"
#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "framework/BrazilianStates.h"
#include "framework/Session.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/records/StaffCatalogues.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "shell/staff/TfrmUsuarioConsulta.h"
#include "shell/staff/TfrmUsuarioRelIndividual.h"
#include "framework/UpperCaseValidator.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using vetra::shell::StaffAccounts;
using vetra::shell::StaffCatalogues;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Connection alias for every lookup query that lookupQuery creates.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// Static, so one setSignatureScreen call serves every instance; while it is empty the signature
// button only reports that the feature is not implemented.
TfrmUsuario::SignatureScreen &signatureScreen()
{
    static TfrmUsuario::SignatureScreen screen;
    return screen;
}

vetra::framework::ActionListScreen::Table usuarioTable()
{
    // Rows are keyed on code and district together and listed by district, then code.
    return {QStringLiteral("zk740006"),
            {QStringLiteral("cdauxsan"), QStringLiteral("nridedis")},
            QStringLiteral("cdauxsan"),
            {QStringLiteral("cdauxsan"),       QStringLiteral("nmauxsan"),       QStringLiteral("tpvinsan"),
             QStringLiteral("nridedis"),       QStringLiteral("cdatisan"),       QStringLiteral("cdsensan"),
             QStringLiteral("Apelido"),        QStringLiteral("CPF"),            QStringLiteral("CI"),
             QStringLiteral("OrgaoEspeditor"), QStringLiteral("CEP"),            QStringLiteral("Logradouro"),
             QStringLiteral("Numero"),         QStringLiteral("Complemento"),    QStringLiteral("Bairro"),
             QStringLiteral("Cidade"),         QStringLiteral("UF"),             QStringLiteral("Telefone1"),
             QStringLiteral("Telefone2"),      QStringLiteral("GrupoUsuario"),   QStringLiteral("Bloqueado"),
             QStringLiteral("Empresa"),        QStringLiteral("Sexo"),           QStringLiteral("DataNascimento"),
             QStringLiteral("ReferenciaEndereco"), QStringLiteral("Nome"),
             QStringLiteral("Vinculo"),        QStringLiteral("Distrito"),       QStringLiteral("LogradouroTipo"),
             QStringLiteral("Cargo"),          QStringLiteral("Controle"),       QStringLiteral("UltimaOperacao"),
             QStringLiteral("Lotacao"),        QStringLiteral("DtEntrada"),      QStringLiteral("DtSaida"),
             QStringLiteral("Escolaridade"),   QStringLiteral("PIS"),            QStringLiteral("Ctps"),
             QStringLiteral("CodUsuarioGrupo"), QStringLiteral("BM"),            QStringLiteral("Id_conselho"),
             QStringLiteral("CodigoConselho")},
            // The password hash is never read back; an empty password field keeps it.
            {QStringLiteral("cdsensan")},
            QStringLiteral("nridedis, cdauxsan"),
            true};
}

// The session's district code: 0 for the central level.
int sessionDistrict()
{
    // toInt gives 0 for empty or unreadable text as well, so such a session also counts as
    // central.
    return session().vNridedis.trimmed().toInt();
}

bool isDistrictUser()
{
    return sessionDistrict() != 0;
}

// The unit number of a new row from the user's regional text: 0 the animal-control centre,
// 10 the laboratory, otherwise the digit that begins the district code.
int unitOfRegional()
{
    // "CCZ" is tested before "KOLV", so a text containing both gives 0. Examples: "4 DS" gives 4;
    // a text with neither name and no leading digit gives 0.
    const QString regional = session().vRegional;
    if (regional.contains(QLatin1String("CCZ")))
        return 0;
    if (regional.contains(QLatin1String("KOLV")))
        return 10;
    const QChar first = regional.isEmpty() ? QChar() : regional.at(0);
    return first.isDigit() ? first.digitValue() : 0;
}

QStringList escolaridades()
{
    return {QStringLiteral("1º Grau (Ensino Fundamental Incompleto)"),
            QStringLiteral("1º Grau (Ensino Fundamental Completo)"),
            QStringLiteral("2º Grau (Ensino Médio Incompleto)"),
            QStringLiteral("2º Grau (Ensino Médio Completo)"),
            QStringLiteral("Superior Biólogo"),
            QStringLiteral("Superior Bioquímica"),
            QStringLiteral("Superior Médica Veterinária"),
            QStringLiteral("Superior Veterinária"),
            QStringLiteral("Técnico Superior de Saúde - Médico Veterinário"),
            QStringLiteral("Técnico Superior de Saúde - Biólogo")};
}

// Each lookup owns its query. The catalogue function sets the query up, and openLookups opens any
// that is still closed.
std::unique_ptr<Query> lookupQuery(void (*select)(Query &))
{
    auto q = std::make_unique<Query>(mainAlias);
    select(*q);
    return q;
}

} // namespace

void TfrmUsuario::setSignatureScreen(SignatureScreen screen)
{
    signatureScreen() = std::move(screen);
}

TfrmUsuario::TfrmUsuario(QWidget *parent)
    : ActionListScreen(formTag, usuarioTable(), parent)
    , qryDistrito(lookupQuery(&StaffCatalogues::selectDistricts))
    , qryEmpresa(lookupQuery(&StaffCatalogues::selectCompanies))
    , qryCargo(lookupQuery(&StaffCatalogues::selectPositions))
    , qryUsuarioGrupo(lookupQuery(&StaffCatalogues::selectProfilesInUse))
    , qryConselho(lookupQuery(&StaffCatalogues::selectCouncils))
    , qryTipoLogradouro(lookupQuery(&StaffCatalogues::selectStreetTypes))
    , qryLotacao(lookupQuery(&StaffCatalogues::selectCoverageAreas))
{
    setObjectName(QStringLiteral("frmUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuário  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.setAllowed(Action::Delete, false); // rows are inactivated, never deleted
    actConsultar = new QAction(QStringLiteral("Consultar"), this);
    actConsultar->setObjectName(QStringLiteral("actConsultar"));
    actConsultar->setEnabled(rights().consultar);
    actImprimir = new QAction(QStringLiteral("Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    auto *printMenu = new QMenu(this);
    actUsuarioAgenteCadastrado = printMenu->addAction(QStringLiteral("Usuário e Agente Cadastrado..."));
    actUsuarioAgenteCadastrado->setObjectName(QStringLiteral("actUsuarioAgenteCadastrado"));
    actRelatorioIndividual = printMenu->addAction(QStringLiteral("Relatório Individual..."));
    actRelatorioIndividual->setObjectName(QStringLiteral("actRelatorioIndividual"));
    actImprimir->setMenu(printMenu);
    actAjuda = new QAction(QStringLiteral("Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Post), a.action(Action::Cancel),
                       a.action(Action::Refresh), actConsultar, actImprimir, actAjuda, actFechar()});
    // Only when the toolbar shows the action as a tool button: a click runs the plain print, and
    // the arrow opens the two-entry menu.
    if (auto *button = qobject_cast<QToolButton *>(toolBar()->widgetForAction(actImprimir)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    connect(actConsultar, &QAction::triggered, this, &TfrmUsuario::actConsultarExecute);
    // The button itself prints with the period disabled; only the "Usuário e Agente Cadastrado"
    // entry enables the dates.
    connect(actImprimir, &QAction::triggered, this, [this] { actImprimirExecute(false); });
    connect(actUsuarioAgenteCadastrado, &QAction::triggered, this, [this] { actImprimirExecute(true); });
    connect(actRelatorioIndividual, &QAction::triggered, this, &TfrmUsuario::actRelatorioIndividualExecute);
    connect(actAjuda, &QAction::triggered, this, [this] { vetra::ui::messages().notImplemented(this); });

    tmrPisca = new QTimer(this);
    tmrPisca->setObjectName(QStringLiteral("tmrPisca"));
    tmrPisca->setInterval(1000);
    connect(tmrPisca, &QTimer::timeout, this, &TfrmUsuario::tmrPiscaTimer);

    buildPrincipal();
    buildComplementares();
    resize(760, 560);

    // A new row is active and not blocked unless the user ticks otherwise: it reaches the login list.
    qryPrincipal().setOnNewRecord([](Query &q) {
        // "0" and "A" are the unchecked values of the Bloqueado and Controle check boxes, so both
        // boxes start unticked.
        q.field(QStringLiteral("Bloqueado")).setValue(QStringLiteral("0"));
        q.field(QStringLiteral("Controle")).setValue(QStringLiteral("A"));
    });
    // Scrolling and closing both recompute the inactive colouring, so it never stays on a row it
    // does not belong to.
    connect(&qryPrincipal(), &Query::afterScroll, this, &TfrmUsuario::actTrabalhandoCor);
    connect(&qryPrincipal(), &Query::afterClose, this, &TfrmUsuario::actTrabalhandoCor);
    connect(&qryPrincipal(), &Query::stateChanged, this, &TfrmUsuario::followState);

    pageControl()->setCurrentIndex(0);
    // Shown only for a central-level session whose district text is not blank: "0" shows it, "" or
    // "3" hides it.
    bitInserirAssinatura->setVisible(sessionDistrict() == 0 && !session().vNridedis.trimmed().isEmpty());
    // Opens the main query with no rows, so the screen starts on an empty form rather than a list.
    reopenEmpty();
    // Lookups are opened before the district box is filled from qryDistrito, with column 1 as the
    // shown text and column 0 as the item data that findData searches.
    openLookups();
    for (int r = 0; r < qryDistrito->recordCount(); ++r)
        dblDistrito->addItem(qryDistrito->value(r, 1).toString(), qryDistrito->value(r, 0));
    // Selects the session's unit in the box before any row is edited; checkRecord later reads the
    // box's text.
    actConfugura_dblDistrito();
    dblDistrito->setEnabled(false); // display only, whatever the profile
    // Called once directly, so the password field and profile box start in the right read-only
    // state before any state change arrives.
    followState();
}

TfrmUsuario::~TfrmUsuario() = default;

void TfrmUsuario::buildPrincipal()
{
    lblBloqueado1 = new QLabel(QStringLiteral("Usuário Bloqueado"), this);
    lblBloqueado1->setObjectName(QStringLiteral("lblBloqueado1"));

    dbeCdauxsan = makeCodeEdit(QStringLiteral("dbeCdauxsan"), QStringLiteral("cdauxsan"));
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 60);
    dbeApelido = makeDbEdit(QStringLiteral("dbeApelido"), QStringLiteral("Apelido"), 40);
    dbcSexo = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcSexo"));
    dbcSexo->addItems({QStringLiteral("M"), QStringLiteral("F")});
    dbcSexo->bind(qryPrincipal(), QStringLiteral("Sexo"));
    dbeDataNascimento = makeDbEdit(QStringLiteral("dbeDataNascimento"), QStringLiteral("DataNascimento"), 10);
    dbeDataNascimento->setKind(vetra::ui::DbEdit::Kind::Date);
    dbeBM = makeDbEdit(QStringLiteral("dbeBM"), QStringLiteral("BM"), 10);
    dbeCI = makeDbEdit(QStringLiteral("dbeCI"), QStringLiteral("CI"), 14);
    dbeOrgaoEspeditor = makeDbEdit(QStringLiteral("dbeOrgaoEspeditor"), QStringLiteral("OrgaoEspeditor"), 10);
    dbeCPF = makeDbEdit(QStringLiteral("dbeCPF"), QStringLiteral("CPF"), 15);
    dbePIS = makeDbEdit(QStringLiteral("dbePIS"), QStringLiteral("PIS"), 15);
    dbeCtps = makeDbEdit(QStringLiteral("dbeCtps"), QStringLiteral("Ctps"), 15);
    dbeTelefone1 = makeDbEdit(QStringLiteral("dbeTelefone1"), QStringLiteral("Telefone1"), 14);
    dbeTelefone2 = makeDbEdit(QStringLiteral("dbeTelefone2"), QStringLiteral("Telefone2"), 14);
    dbeCEP = makeDbEdit(QStringLiteral("dbeCEP"), QStringLiteral("CEP"), 10);
    m_address = makeAddressFields(*qryTipoLogradouro);
    dbeReferenciaEndereco = makeDbEdit(QStringLiteral("dbeReferenciaEndereco"), QStringLiteral("ReferenciaEndereco"), 60);
    // Enter here goes on to the second page.
    onEnter(dbeReferenciaEndereco, [this] {
        pageControl()->setCurrentWidget(tbsDadosComplementares);
        dblEmpresa->setFocus(Qt::TabFocusReason);
    });

    auto *pessoais = new QGroupBox(QStringLiteral("Dados Pessoais"));
    auto *p = new QFormLayout(pessoais);
    vetra::framework::FormBuilder(p, this)
        .row(QStringLiteral("Código"), dbeCdauxsan)
        .row(QStringLiteral("Nome Completo"), dbeNome)
        .row(QStringLiteral("Apelido"), dbeApelido)
        .row(QStringLiteral("Sexo"), dbcSexo)
        .row(QStringLiteral("Data de Nasc."), dbeDataNascimento)
        .row(QStringLiteral("BM"), dbeBM)
        .row(QStringLiteral("Identidade"), dbeCI)
        .row(QStringLiteral("Orgao Exp."), dbeOrgaoEspeditor)
        .row(QStringLiteral("CPF"), dbeCPF)
        .row(QStringLiteral("PIS"), dbePIS)
        .row(QStringLiteral("CTPS"), dbeCtps)
        .row(QStringLiteral("Telefone1"), dbeTelefone1)
        .row(QStringLiteral("Telefone2"), dbeTelefone2);

    auto *endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto *e = new QFormLayout(endereco);
    vetra::framework::FormBuilder(e, this).row(QStringLiteral("CEP"), dbeCEP);
    addAddressRows(e, m_address);
    vetra::framework::FormBuilder(e, this).row(QStringLiteral("Referência do Endereço"), dbeReferenciaEndereco);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(lblBloqueado1, 0, Qt::AlignRight);
    auto *groups = new QHBoxLayout;
    groups->addWidget(pessoais, 1);
    groups->addWidget(endereco, 1);
    layout->addLayout(groups);
    tbsPrincipal = addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), content);
}

void TfrmUsuario::buildComplementares()
{
    lblBloqueado2 = new QLabel(QStringLiteral("Usuário Bloqueado"), this);
    lblBloqueado2->setObjectName(QStringLiteral("lblBloqueado2"));

    // A plain combo, not bound to the row: it only shows the editor's unit and is what checkRecord
    // tests against the regional text.
    dblDistrito = makeField<QComboBox>(QStringLiteral("dblDistrito"));
    auto lookup = [this](const char *name, Query &list, const char *key, const char *shown, const char *field) {
        auto *combo = makeField<vetra::ui::DbLookupCombo>(QString::fromLatin1(name));
        combo->setLookup(list, QString::fromLatin1(key), QString::fromLatin1(shown));
        combo->bind(qryPrincipal(), QString::fromLatin1(field));
        return combo;
    };
    dblEmpresa = lookup("dblEmpresa", *qryEmpresa, "codEmpresa", "nomeFantasia", "Empresa");
    dblCargo = lookup("dblCargo", *qryCargo, "CodCargo", "Descricao", "Cargo");
    // Bound to CodUsuarioGrupo; followState makes its link read-only whenever mayChangeGroup
    // refuses.
    dblUsuarioGrupo = lookup("dblUsuarioGrupo", *qryUsuarioGrupo, "CodUsuarioGrupo", "Nome", "CodUsuarioGrupo");
    dblLotacao = lookup("dblLotacao", *qryLotacao, "COD_AREA_ABRN", "DES_AREA_ABRN", "Lotacao");
    dbeDtEntrada = makeDbEdit(QStringLiteral("dbeDtEntrada"), QStringLiteral("DtEntrada"), 10);
    dbeDtEntrada->setKind(vetra::ui::DbEdit::Kind::Date);
    dbcEscolaridade = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcEscolaridade"));
    dbcEscolaridade->addItems(escolaridades());
    dbcEscolaridade->bind(qryPrincipal(), QStringLiteral("Escolaridade"));
    dbeCodigoConselho = makeDbEdit(QStringLiteral("dbeCodigoConselho"), QStringLiteral("CodigoConselho"), 50);
    dblConselho = lookup("dblConselho", *qryConselho, "Id_conselho", "Nome", "Id_conselho");

    dbeNmauxsan = makeDbEdit(QStringLiteral("dbeNmauxsan"), QStringLiteral("nmauxsan"), 40);
    // Not bound to any field: cdsensan is only ever written, as a hash, by fillRecord, so this
    // field is empty while browsing.
    edtSenha = makeField<QLineEdit>(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(6);
    edtSenha->setValidator(new vetra::framework::UpperCaseValidator(edtSenha));
    dbeDtSaida = makeDbEdit(QStringLiteral("dbeDtSaida"), QStringLiteral("DtSaida"), 10);
    dbeDtSaida->setKind(vetra::ui::DbEdit::Kind::Date);
    dbcBloqueado = makeField<vetra::ui::DbCheckBox>(QStringLiteral("dbcBloqueado"));
    dbcBloqueado->setText(QStringLiteral("Acesso bloqueado"));
    // Ticked writes "1" and unticked writes "0", matching the default set on a new row.
    dbcBloqueado->setValues(QStringLiteral("1"), QStringLiteral("0"));
    dbcBloqueado->bind(qryPrincipal(), QStringLiteral("Bloqueado"));
    dbcControle = makeField<vetra::ui::DbCheckBox>(QStringLiteral("dbcControle"));
    dbcControle->setText(QStringLiteral("Usuário inativo"));
    // Ticked writes "E", the value actTrabalhandoCor reads as an inactive row.
    dbcControle->setValues(QStringLiteral("E"), QStringLiteral("A"));
    dbcControle->bind(qryPrincipal(), QStringLiteral("Controle"));
    bitInserirAssinatura = makeButton(QStringLiteral("bitInserirAssinatura"), QStringLiteral("&Inserir assinatura..."));
    connect(bitInserirAssinatura, &QPushButton::clicked, this, &TfrmUsuario::bitInserirAssinaturaClick);

    auto *dados = new QWidget;
    auto *d = new QFormLayout(dados);
    d->setContentsMargins(0, 0, 0, 0);
    vetra::framework::FormBuilder(d, this)
        .row(QStringLiteral("Distrito Sanitário"), dblDistrito)
        .row(QStringLiteral("Empresa"), dblEmpresa)
        .row(QStringLiteral("Cargo"), dblCargo)
        .row(QStringLiteral("Perfil do usuário"), dblUsuarioGrupo)
        .row(QStringLiteral("Lotação"), dblLotacao)
        .row(QStringLiteral("Data da entrada"), dbeDtEntrada)
        .row(QStringLiteral("Escolaridade"), dbcEscolaridade)
        .row(QStringLiteral("Registro conselho"), dbeCodigoConselho)
        .row(QStringLiteral("Cód. conselho"), dblConselho);

    auto *senha = new QGroupBox(QStringLiteral("Senha de Acesso ao Sistema"));
    auto *s = new QFormLayout(senha);
    vetra::framework::FormBuilder(s, this)
        .row(QStringLiteral("Login de acesso (Nome)"), dbeNmauxsan)
        .row(QStringLiteral("Senha"), edtSenha)
        .row(QStringLiteral("Data da saída"), dbeDtSaida);
    s->addRow(dbcBloqueado);
    s->addRow(dbcControle);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(lblBloqueado2, 0, Qt::AlignRight);
    layout->addWidget(dados);
    layout->addWidget(senha);
    layout->addWidget(bitInserirAssinatura, 0, Qt::AlignLeft);
    tbsDadosComplementares =
        addFieldsPage(QStringLiteral("tbsDadosComplementares"), QStringLiteral("Dados Complementares"), content);

    for (QLabel *label : {lblBloqueado1, lblBloqueado2}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(pal);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // Hidden until actTrabalhandoCor finds an inactive row.
        label->setVisible(false);
        onClick(label, [this] { vetra::ui::messages().notImplemented(this); });
    }
    // Typing in or leaving a refused field gives it its normal colour back; a message box coming
    // up is not leaving it.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(dbeNome), static_cast<QLineEdit *>(dbeNmauxsan), edtSenha}) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { clearMark(edit); });
        onFocusOut(edit, [edit] { clearMark(edit); }, FocusChange::WithinWindow);
    }
    // The casts let one list hold the lookup combo and the plain district combo together.
    for (QComboBox *combo : {static_cast<QComboBox *>(dblUsuarioGrupo), dblDistrito}) {
        connect(combo, &QComboBox::activated, this, [this, combo] { clearMark(combo); });
        onFocusOut(combo, [combo] { clearMark(combo); }, FocusChange::WithinWindow);
    }
}

void TfrmUsuario::openLookups()
{
    for (Query *q : {qryDistrito.get(), qryEmpresa.get(), qryCargo.get(), qryUsuarioGrupo.get(), qryConselho.get(),
                     qryTipoLogradouro.get(), qryLotacao.get()}) {
        // Only closed queries are opened, so New and Edit do not reload catalogues that are
        // already open.
        if (!q->isOpen())
            q->open();
    }
}

void TfrmUsuario::actConfugura_dblDistrito()
{
    // -1 means no unit found. Digits 1 to 9 are tried in order and the first whose thousand
    // appears in the district text wins: "3000" gives 3, and so does "13000", since it contains
    // "3000" but not "1000".
    int unit = -1;
    const QString nridedis = session().vNridedis;
    for (int digit = 1; digit <= 9 && unit < 0; ++digit) {
        if (nridedis.contains(QString::number(digit * 1000)))
            unit = digit;
    }
    // With no thousand in the district text, the regional text decides: "CCZ" gives 0, "KOLV"
    // gives 10, and anything else stays -1.
    if (unit < 0) {
        if (session().vRegional.contains(QLatin1String("CCZ")))
            unit = 0;
        else if (session().vRegional.contains(QLatin1String("KOLV")))
            unit = 10;
    }
    // Both -1 and a unit missing from the list clear the box, and checkRecord then refuses to
    // save.
    dblDistrito->setCurrentIndex(unit < 0 ? -1 : dblDistrito->findData(unit));
}

void TfrmUsuario::actTrabalhandoCor()
{
    Query &q = qryPrincipal();
    // A row counts only while the query is open and either holds rows or is editing; an empty list
    // in browse is never inactive, even if Controle holds a stale value.
    const bool inactive = q.isOpen() && (q.state() != Query::State::Browse || !q.isEmpty())
                          && q.field(QStringLiteral("Controle")).asString().trimmed() == QLatin1String("E");
    for (QWidget *page : {tbsPrincipal, tbsDadosComplementares}) {
        QPalette pal = page->palette();
        // The normal colour comes from the application palette for the page rather than from the
        // page's own palette, which may already be red.
        const QPalette normal = QApplication::palette(page);
        pal.setColor(QPalette::WindowText, inactive ? QColor(Qt::red) : normal.color(QPalette::WindowText));
        pal.setColor(QPalette::Text, inactive ? QColor(Qt::red) : normal.color(QPalette::Text));
        page->setPalette(pal);
    }
    if (inactive) {
        // Started only when it is idle, so scrolling from one inactive row to another does not
        // restart the blinking.
        if (!tmrPisca->isActive()) {
            lblBloqueado1->setVisible(true);
            lblBloqueado2->setVisible(true);
            tmrPisca->start();
        }
    } else {
        tmrPisca->stop();
        lblBloqueado1->setVisible(false);
        lblBloqueado2->setVisible(false);
    }
}

void TfrmUsuario::tmrPiscaTimer()
{
    // Both labels follow the first one, so they always blink together.
    const bool show = !lblBloqueado1->isVisible();
    lblBloqueado1->setVisible(show);
    lblBloqueado2->setVisible(show);
}

void TfrmUsuario::followState()
{
    const bool editing = isEditing();
    // The password can be typed only while inserting or editing, and is wiped on leaving those
    // states, so a typed password never stays on screen while browsing.
    edtSenha->setReadOnly(!editing);
    if (!editing)
        edtSenha->clear();
    // Recomputed on each state change because the answer depends on the state and on which row is
    // current.
    dblUsuarioGrupo->link().setReadOnly(!mayChangeGroup());
}

bool TfrmUsuario::mayChangeGroup()
{
    // Only ADM and SUP profiles may set a profile at all.
    const QString profile = session().vCdatisan2.trimmed().toUpper();
    if (profile != QLatin1String("ADM") && profile != QLatin1String("SUP"))
        return false;
    Query &q = qryPrincipal();
    // With no row or a new row, there is no own row to protect, so the profile is open to ADM and
    // SUP.
    if (!q.isOpen() || q.state() == Query::State::Insert || q.isEmpty())
        return true;
    // A user cannot change their own profile. Example: session code "12" and district 3 against a
    // row with cdauxsan "12" and nridedis 3 gives false.
    const bool ownRow = q.field(QStringLiteral("cdauxsan")).asString() == session().vCdauxsan.trimmed()
                        && q.field(QStringLiteral("nridedis")).asInt() == sessionDistrict();
    return !ownRow;
}

QVariantMap TfrmUsuario::currentRow()
{
    QVariantMap row;
    Query &q = qryPrincipal();
    // An empty map when no row exists, unless a new row is being inserted.
    if (!q.isOpen() || (q.isEmpty() && q.state() != Query::State::Insert))
        return row;
    for (int c = 0; c < q.fieldCount(); ++c)
        row.insert(q.fieldNames().at(c), q.field(c).asVariant());
    return row;
}

void TfrmUsuario::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // A central-level user sees every district; a district user sees only rows with their own
    // district code.
    if (isDistrictUser()) {
        conditions << QStringLiteral("nridedis = :pnridedis");
        params.insert(QStringLiteral("pnridedis"), sessionDistrict());
    }
}

bool TfrmUsuario::mayDropPending()
{
    // Asks only when an insert or change is pending; otherwise the caller may go ahead.
    return !isEditing()
           || vetra::ui::messages().confirm(
               QStringLiteral("O Registro esta em modo de inserção ou alteração! \r Deseja cancelar a operação? "), this);
}

QWidget *TfrmUsuario::firstField() const
{
    return dbeNome;
}

void TfrmUsuario::actNovoExecute()
{
    if (!mayDropPending())
        return;
    // Drops any pending edit, reopens empty and appends, so New always starts from a blank form
    // whatever the list held.
    qryPrincipal().cancel();
    openLookups();
    reopenEmpty();
    qryPrincipal().append();
    pageControl()->setCurrentWidget(tbsPrincipal);
    dbeNome->setFocus(Qt::OtherFocusReason);
    // Recomputed after the append so the box shows the editor's unit for the new row.
    actConfugura_dblDistrito();
}

void TfrmUsuario::actAlterarExecute()
{
    // Reopens lookups closed since construction before the base class puts the row in edit mode.
    openLookups();
    ActionListScreen::actAlterarExecute();
    actConfugura_dblDistrito();
}

void TfrmUsuario::actCancelarExecute()
{
    qryPrincipal().cancel();
    // After a cancel the screen goes back to the empty form instead of the previous list.
    reopenEmpty();
}

void TfrmUsuario::actConsultarExecute()
{
    if (!mayDropPending())
        return;
    qryPrincipal().cancel();
    // The search dialog receives this screen so it can load the chosen rows into it.
    TfrmUsuarioConsulta consulta(*this, this);
    consulta.exec();
    // The search may have changed the rows, so the district box is set again.
    actConfugura_dblDistrito();
}

void TfrmUsuario::actImprimirExecute(bool datesEnabled)
{
    TfrmSelRelPrincipal dialog(this);
    dialog.setTag(TfrmSelRelPrincipal::tagUsuarioRelGeral);
    // Both dates follow the argument: false from the button itself, true from the menu entry.
    dialog.dtpInicio->setEnabled(datesEnabled);
    dialog.dtpFim->setEnabled(datesEnabled);
    dialog.exec();
}

void TfrmUsuario::actRelatorioIndividualExecute()
{
    // currentRow is empty when there is no row, and the report gets that empty map.
    TfrmUsuarioRelIndividual(currentRow()).preview(this);
}

void TfrmUsuario::bitInserirAssinaturaClick()
{
    Query &q = qryPrincipal();
    const bool hasRow = q.isOpen() && (!q.isEmpty() || q.state() == Query::State::Insert);
    // A person is needed, either an existing row or an insert in progress, with both key fields
    // filled.
    if (!hasRow || q.field(QStringLiteral("nridedis")).isNull() || q.field(QStringLiteral("cdauxsan")).isNull()) {
        vetra::ui::messages().warning(QStringLiteral("Para inserir uma assinatura você deverá  selecionar uma usuário."), this);
        return;
    }
    if (!signatureScreen()) {
        vetra::ui::messages().notImplemented(this);
        return;
    }
    const int nridedis = q.field(QStringLiteral("nridedis")).asInt();
    const int cdauxsan = q.field(QStringLiteral("cdauxsan")).asInt();
    const QString nmauxsan = q.field(QStringLiteral("nmauxsan")).asString();
    // The key and name are copied into locals first; the lambda captures by reference, so it must
    // run before this method returns.
    vetra::framework::runInnerWindow(this, [&] { signatureScreen()(this, nridedis, cdauxsan, nmauxsan); });
}

bool TfrmUsuario::isDuplicate(StaffAccounts::UniqueColumn column, const QString &value)
{
    // Checked through the auxiliary query's connection, passing the session's district.
    return StaffAccounts::taken(qryAuxiliar().database(), column, value, sessionDistrict());
}

bool TfrmUsuario::checkRecord()
{
    Query &q = qryPrincipal();
    const bool inserting = q.state() == Query::State::Insert;
    // Non-ADM/SUP users and ADM/SUP users on their own row cannot change the profile.
    if (!mayChangeGroup()) {
        // Whatever reached the field, the row keeps the group it had.
        const int column = q.fieldIndex(QStringLiteral("CodUsuarioGrupo"));
        // A change gets back the profile as loaded from the row; an insert gets null and is then
        // refused by the profile check below.
        q.field(column).setValue(inserting ? QVariant() : q.value(q.row(), column));
    }

    // The first four characters of the box text must appear in the regional text. An empty box,
    // which happens when actConfugura_dblDistrito found no unit, is always refused.
    const QString box = dblDistrito->currentText();
    if (box.isEmpty() || !session().vRegional.contains(box.left(4)))
        return refuse(nullptr, QStringLiteral("Você não tem permissão de alterar os dados de funcionários de outro distrito!"),
                      Refusal::Marked);
    const QString nome = q.field(QStringLiteral("Nome")).asString().trimmed();
    if (nome.isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta digitar o nome!"), Refusal::Marked);
    // The checks below concern fields on the second page, so switching first keeps the refused
    // field in view.
    if (pageControl()->currentWidget() == tbsPrincipal)
        pageControl()->setCurrentWidget(tbsDadosComplementares);
    if (q.field(QStringLiteral("CodUsuarioGrupo")).isNull())
        return refuse(dblUsuarioGrupo, QStringLiteral("Falta selecionar o perfil do uauário! "), Refusal::Marked);
    const QString login = q.field(QStringLiteral("nmauxsan")).asString().trimmed();
    if (login.isEmpty())
        return refuse(dbeNmauxsan, QStringLiteral("Informe o login do usuário! "), Refusal::Marked);
    // On a change an empty password keeps the stored one.
    if (inserting && edtSenha->text().trimmed().isEmpty())
        return refuse(edtSenha, QStringLiteral("Informe a senha do usuário! "), Refusal::Marked);
    // Kept so saveFailed can put it back if the save fails after the field has been cleared.
    m_typedPassword = edtSenha->text();
    // The refusal names the field that clashes, so the corrected value typed at once lands there.
    if (inserting && isDuplicate(StaffAccounts::UniqueColumn::FullName, nome))
        return refuse(dbeNome, QStringLiteral("Usuário já cadastrado!"));
    if (inserting && isDuplicate(StaffAccounts::UniqueColumn::Login, login))
        return refuse(dbeNmauxsan, QStringLiteral("Usuário já cadastrado!"));
    return true;
}

bool TfrmUsuario::confirmChange()
{
    return vetra::ui::messages().confirm(QStringLiteral("Confirma a alteração deste registro?"), this);
}

void TfrmUsuario::fillRecord(bool inserting, const QDateTime &)
{
    Query &q = qryPrincipal();
    if (inserting) {
        // Only a new row takes the editor's unit: a change never moves a person out of their district.
        q.field(QStringLiteral("nridedis")).setValue(sessionDistrict());
        // Example: a regional text starting with "5" stores 5, one containing "KOLV" stores 10.
        q.field(QStringLiteral("Distrito")).setValue(unitOfRegional());
    }
    // "I" marks an insert and "A" a change.
    q.field(QStringLiteral("UltimaOperacao")).setValue(inserting ? QStringLiteral("I") : QStringLiteral("A"));
    // A SUP row keeps its access level. Otherwise profiles 5 to 7 become ADM and any other,
    // including null, which asInt reads as 0, becomes OPE. Example: 6 gives ADM and 4 gives OPE.
    if (q.field(QStringLiteral("cdatisan")).asString().trimmed().toUpper() != QLatin1String("SUP")) {
        const int group = q.field(QStringLiteral("CodUsuarioGrupo")).asInt();
        q.field(QStringLiteral("cdatisan")).setValue(group >= 5 && group <= 7 ? QStringLiteral("ADM") : QStringLiteral("OPE"));
    }
    // Only a typed password replaces the hash; a blank field on a change leaves cdsensan
    // untouched, since the column is never read back.
    if (!edtSenha->text().trimmed().isEmpty())
        q.field(QStringLiteral("cdsensan")).setValue(vetra::registers::StaffPassword::hash(edtSenha->text()));
}

qint64 TfrmUsuario::newKey()
{
    // The lowest code not yet used, read through the auxiliary connection.
    return StaffAccounts::lowestFreeCode(qryAuxiliar().database());
}

int TfrmUsuario::keyAttempts() const
{
    return boundedKeyAttempts;
}

void TfrmUsuario::saveFailed()
{
    // Puts the typed password back into the field, so a retry after a failed save does not need it
    // typed again.
    vetra::ui::showText(edtSenha, m_typedPassword);
}

void TfrmUsuario::afterSave(bool inserted)
{
    // The success message appears only on insert; a change was already confirmed by confirmChange.
    if (inserted)
        info(QStringLiteral("Operação realizada com sucesso!"));
    // Clears the plain text of the password from both the field and the member once the save is
    // done.
    edtSenha->clear();
    m_typedPassword.clear();
    // Recomputed because the saved row may have been ticked or unticked as inactive.
    actTrabalhandoCor();
}
