/*
 * Runs the login screen. The constructor builds the form, fills the district list and listens to
 * every focus change. Leaving the district loads that district's names into the name list. Leaving
 * a name fills the hidden code, look-up, profile and link fields and the status bar. Leaving the
 * password gives an advisory check. OK takes the supervisor path, which only paints the fields red
 * for an unlock, or the ordinary path. That path fills the session from the one matching staff
 * row, binds the chosen database and shows the module selection. m_qryPrincipal holds the name
 * list, and its row order must match the list's.
 */
#include "shell/startup/TfrmIdentUsu.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/TabOrder.h"

#include "framework/Districts.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "registers/records/staff/CentralSupervisor.h"
#include "registers/street_prompts/StaffNameLookup.h"
#include "registers/records/staff/StaffPassword.h"
#include "framework/TdmdZoo.h"
#include "shell/startup/TfrmModulos.h"
#include "framework/UpperCaseValidator.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using vetra::registers::StaffPassword;
using vetra::shell::StaffAccounts;

namespace {

// Connection alias of every query here; codigoSupervisorCentral opens its own query on it too.
const QString kMainAlias = QStringLiteral("Vetra_ZPDR");
// Always the first district entry; its leading "0000" is what bitOkClick compares for the
// supervisor path.
const QString kCentralRow = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
// Shown in status panel 0 instead of the district when the user's Distrito field is 10.
const QString kLaboratoryRegional = QStringLiteral("0000 - KOLV(Laboratório)");
const QString kNaoCadastrado = QStringLiteral("Agente sanitário não cadastrado ou excluido.");
const QString kBloqueado = QStringLiteral("Usuário bloqueado!");

void info(const QString &text, QWidget *parent)
{
    vetra::ui::messages().info(text, parent);
}

// Red marks a supervisor unlock; the default palette comes back with it off.
void paint(QWidget *w, bool red)
{
    // Switching off resets to a default-constructed palette, so any other colour set on the widget
    // goes too.
    if (!red) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, Qt::red);
    w->setPalette(p);
}

} // namespace

TfrmIdentUsu::TfrmIdentUsu(QWidget *parent)
    : vetra::ui::Screen(parent), m_qryPrincipal(std::make_unique<Query>(kMainAlias))
{
    setObjectName(QStringLiteral("frmIdentUsu"));
    setWindowTitle(QStringLiteral("Identificação do Usuário"));
    // No close button; Alt+F4 and the window manager's close are swallowed in closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));

    cbxDsidedis = makeField<QComboBox>(QStringLiteral("cbxDsidedis"));
    cbxDsidedis->setMaxVisibleItems(10);
    dbcNomeUser = makeField<QComboBox>(QStringLiteral("dbcNomeUser"));
    dbcNomeUser->view()->setMinimumWidth(300);
    mkeCdsensan = makeField<QLineEdit>(QStringLiteral("mkeCdsensan"));
    mkeCdsensan->setEchoMode(QLineEdit::Password);
    // All typed passwords pass through this validator before any check sees them.
    mkeCdsensan->setValidator(new vetra::framework::UpperCaseValidator(mkeCdsensan));

    edtCdauxsan = makeField<QLineEdit>(QStringLiteral("edtCdauxsan"), QStringLiteral("Código"));
    // Kept hidden: it carries the code of the chosen name, which the look-up, bitOkClick and
    // ordinaryLogin read.
    edtCdauxsan->hide();
    dleNmauxsan = makeField<TDBLookUpEdit>(QStringLiteral("dleNmauxsan"), QStringLiteral("Nome do usuário"));
    vetra::registers::StaffNameLookup::configure(*dleNmauxsan);
    dleNmauxsan->setTag(2);
    dleNmauxsan->hide();
    cbbCdatisan = makeField<QComboBox>(QStringLiteral("cbbCdatisan"), QStringLiteral("Perfil"));
    // Editable, so setCurrentText from a look-up shows any stored profile, even one outside the
    // three items.
    cbbCdatisan->setEditable(true);
    cbbCdatisan->addItems({QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("CON")});
    // -1 leaves the profile blank until a look-up fills it.
    cbbCdatisan->setCurrentIndex(-1);
    cbbCdatisan->setEnabled(false);
    cbbCdatisan->hide();
    cbbTpvinsan = makeField<QComboBox>(QStringLiteral("cbbTpvinsan"), QStringLiteral("Vínculo"));
    cbbTpvinsan->setEditable(true);
    cbbTpvinsan->setEnabled(false);
    cbbTpvinsan->hide();

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&Ok"));
    bitSair = makeButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    // Esc presses Sair, so it also sets vSair.
    setCancelButton(bitSair);

    auto *identificacao = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto *form = new QFormLayout(identificacao);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Distrito Sanitário:"), cbxDsidedis)
        .row(QStringLiteral("Nome :"), dbcNomeUser)
        .row(QStringLiteral("Senha :"), mkeCdsensan);
    auto *regional = new QLabel(QStringLiteral("Regional :"), identificacao);
    form->addRow(regional);
    // The hidden fields still sit in the form so they belong to the group box.
    for (QWidget *hidden : {static_cast<QWidget *>(edtCdauxsan), static_cast<QWidget *>(dleNmauxsan),
                            static_cast<QWidget *>(cbbCdatisan), static_cast<QWidget *>(cbbTpvinsan)})
        form->addRow(hidden);

    auto *bemVindo = new QGroupBox(QStringLiteral("Bem vindo ao sistema"), this);
    auto *welcome = new QVBoxLayout(bemVindo);
    welcome->addWidget(new QLabel(QStringLiteral("Zelmora - VETRA: Controle da Leishmaniose"), bemVindo));
    welcome->addWidget(new QLabel(QStringLiteral("BAXEL - Gerência de Controle de Zoonoses"), bemVindo));
    welcome->addWidget(new QLabel(QStringLiteral("Ver.:19.10.03"), bemVindo));
    welcome->addWidget(new QLabel(QStringLiteral("Última Atualização: 29/01/2024"), bemVindo));
    welcome->addWidget(new QLabel(QStringLiteral("Produção"), bemVindo));
    lblBanco = new QLabel(bemVindo);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    welcome->addWidget(lblBanco);

    auto *rdgSelecionarBanco = new QGroupBox(QStringLiteral(" Selecinar Opção"), this);
    rdgSelecionarBanco->setObjectName(QStringLiteral("rdgSelecionarBanco"));
    rdbProcessamento = new QRadioButton(QStringLiteral("&1  [ Processamento ] "), rdgSelecionarBanco);
    rdbProcessamento->setObjectName(QStringLiteral("rdbProcessamento"));
    rdbPesquisa = new QRadioButton(QStringLiteral("&2  [ Pesquisa ]"), rdgSelecionarBanco);
    rdbPesquisa->setObjectName(QStringLiteral("rdbPesquisa"));
    m_banco = new QButtonGroup(this);
    // The ids 0 and 1 are what bancoIndex returns; with Processamento checked first and the group
    // exclusive, one of them is always checked.
    m_banco->addButton(rdbProcessamento, 0);
    m_banco->addButton(rdbPesquisa, 1);
    rdbProcessamento->setChecked(true);
    auto *bancos = new QHBoxLayout(rdgSelecionarBanco);
    bancos->addWidget(rdbProcessamento);
    bancos->addWidget(rdbPesquisa);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(rdgSelecionarBanco, 1);
    buttons->addWidget(bitOk);
    buttons->addWidget(bitSair);
    auto *top = new QHBoxLayout;
    top->addWidget(identificacao, 1);
    top->addWidget(bemVindo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Four panels: 0 the regional, 1 the link type, 2 the code, 3 today's date, all written by
    // dbcNomeUserExit.
    layout->addWidget(createStatusBar(QStringLiteral("stbUser"), 4));

    // The choice of database comes after the buttons.
    vetra::ui::declareTabOrder({cbxDsidedis, dbcNomeUser, mkeCdsensan, bitOk, bitSair, rdbProcessamento, rdbPesquisa});
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // The look-up's query is bound to the current district: "1000 - X" gives pNridedis 1000, the
    // central row gives 0.
    dleNmauxsan->setOnSendQuery([this](TDBLookUpEdit &sender, const QString &, QStringList &lines, QString &) {
        lines = StaffAccounts::loginLookupLines();
        sender.setQueryParam(QStringLiteral("pNridedis"), districtCode().toInt());
    });
    // A found row fills profile, link and code, and loads that user's stored hash for the advisory
    // check; a user with no stored password gets an empty hash.
    dleNmauxsan->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        Query &found = *sender.LookUpQuery();
        cbbTpvinsan->setCurrentText(found.field(QStringLiteral("tpvinsan")).asString());
        cbbCdatisan->setCurrentText(found.field(QStringLiteral("Cdatisan")).asString());
        vetra::ui::showText(edtCdauxsan, found.field(QStringLiteral("cdauxsan")).asString());
        m_vSenhaUsuario = StaffAccounts::storedPassword(m_qryPrincipal->database(),
                                                        found.field(QStringLiteral("nridedis")).asInt(),
                                                        found.field(QStringLiteral("cdauxsan")).asInt())
                              .value_or(QString());
        mkeCdsensan->setFocus();
    });

    connect(bitOk, &QPushButton::clicked, this, &TfrmIdentUsu::bitOkClick);
    connect(bitSair, &QPushButton::clicked, this, &TfrmIdentUsu::bitSairClick);
    // focusChanged is application-wide; focusMoved drops whatever happens outside this window.
    connect(qApp, &QApplication::focusChanged, this, &TfrmIdentUsu::focusMoved);

    loadDistricts();
    cbxDsidedis->setFocus();
}

TfrmIdentUsu::~TfrmIdentUsu()
{
    // The dialog's own destructor still moves the focus; that must not reach this half-gone screen.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmIdentUsu::focusMoved);
}

QString TfrmIdentUsu::supervisorParameter()
{
    return vetra::registers::CentralSupervisor::parameterName();
}

QString TfrmIdentUsu::codigoSupervisorCentral()
{
    // The query is opened only to reach the alias's database.
    Query q(kMainAlias);
    return vetra::registers::CentralSupervisor::code(q.database());
}

int TfrmIdentUsu::bancoIndex() const
{
    return m_banco->checkedId();
}

void TfrmIdentUsu::loadDistricts()
{
    // The district names are deployment data: the rows 1000 to 9000 of the district catalogue.
    cbxDsidedis->addItem(kCentralRow);
    // The central row comes first, then the catalogue rows from 1000 to 9000 in the order
    // districtRows gives them.
    for (const auto &d : vetra::framework::districtRows(vetra::db::mainConnection(), {.from = 1000, .to = 9000}))
        cbxDsidedis->addItem(d.name.trimmed());
}

QString TfrmIdentUsu::districtCode() const
{
    // For example, "3001 - NORTE" gives "3001", and the central row gives "0000".
    return cbxDsidedis->currentText().left(4);
}

void TfrmIdentUsu::firstShown()
{
    FormShow();
}

void TfrmIdentUsu::FormShow()
{
    // Index 1 preselects the first catalogue district, not the central row.
    cbxDsidedis->setCurrentIndex(1);
    QString server;
    if (auto *db = vetra::db::findMainConnection())
        server = db->params().host;
    // At most ten characters of the host, upper-cased; with no main connection it reads just
    // "Banco: ".
    lblBanco->setText(QStringLiteral("Banco: ") + server.left(10).toUpper());
    // The accounts live in the production database: a login after a switch to the history
    // database checks its user there and chooses the database again.
    if (TdmdZoo *dmd = dmdZoo(); dmd && dmd->onHistoryDatabase())
        dmd->bindProductionDatabase();
    cbxDsidedis->setFocus();
}

void TfrmIdentUsu::focusMoved(QWidget *old, QWidget *now)
{
    // Only moves inside this window count as leaving a field; a message box does not.
    if (!old || !now || now->window() != this || old->window() != this)
        return;
    // Only the field being left decides which exit handler runs; dbcNomeUserExit, edtCdauxsanExit
    // and mkeCdsensanExit also get the field being entered.
    try {
        if (old == cbxDsidedis)
            cbxDsidedisExit();
        else if (old == dbcNomeUser)
            dbcNomeUserExit(now);
        else if (old == edtCdauxsan)
            edtCdauxsanExit(now);
        else if (old == mkeCdsensan)
            mkeCdsensanExit(now);
    } catch (const vetra::db::DbError &e) {
        // The focus has already moved on: a look-up that lost its server gives it back to the field
        // being left, after the error box, and the field it went to stays as it was.
        vetra::ui::Application::showError(e);
        vetra::ui::FieldHooks::sendBack(old);
    }
}

void TfrmIdentUsu::cbxDsidedisExit()
{
    // The password column stays out of the list.
    Query &q = *m_qryPrincipal;
    // The list keeps the query's row order, so a list index is also a query row, as
    // dbcNomeUserExit needs.
    StaffAccounts::openLoginList(q, districtCode().toInt());
    dbcNomeUser->clear();
    for (int row = 0; row < q.recordCount(); ++row)
        dbcNomeUser->addItem(q.value(row, q.fieldIndex(QStringLiteral("nmauxsan"))).toString());
    // No name appears chosen until the user picks one, so leaving the name list without a pick
    // does nothing.
    dbcNomeUser->setCurrentIndex(-1);
}

void TfrmIdentUsu::dbcNomeUserExit(QWidget *next)
{
    Query &q = *m_qryPrincipal;
    const int row = dbcNomeUser->currentIndex();
    // Guards against a list index with no query row behind it, such as -1 or a list the query no
    // longer matches.
    const bool shown = row >= 0 && q.isOpen() && row < q.recordCount();
    if (shown)
        q.moveTo(row);
    // Heading for Sair skips the block test; any Bloqueado other than "0" (after trimming), such
    // as "1", refuses the name.
    if (shown && next != bitSair && q.field(QStringLiteral("Bloqueado")).asString().trimmed() != QLatin1String("0")) {
        refuse(dbcNomeUser, kBloqueado);
        return;
    }
    if (!shown)
        return;
    vetra::ui::showText(edtCdauxsan, q.field(QStringLiteral("cdauxsan")).asString());
    vetra::ui::showText(dleNmauxsan, q.field(QStringLiteral("nmauxsan")).asString());
    // The row's district is padded to four digits, so 10 becomes "0010", to find the district
    // entry it belongs to.
    const QString district = QStringLiteral("%1").arg(q.field(QStringLiteral("nridedis")).asInt(), 4, 10, QLatin1Char('0'));
    for (int i = 0; i < cbxDsidedis->count(); ++i) {
        if (cbxDsidedis->itemText(i).startsWith(district)) {
            cbxDsidedis->setCurrentIndex(i);
            break;
        }
    }
    // The look-up runs before the status bar is written, because panel 1 reads the link type the
    // look-up fills in.
    edtCdauxsanExit(next);
    // A null Distrito never counts as the laboratory; only the value 10 does.
    const bool laboratory = !q.field(QStringLiteral("Distrito")).isNull() && q.field(QStringLiteral("Distrito")).asInt() == 10;
    setStatusPanel(0, laboratory ? kLaboratoryRegional : cbxDsidedis->currentText());
    setStatusPanel(1, cbbTpvinsan->currentText());
    setStatusPanel(2, QStringLiteral("Código :") + q.field(QStringLiteral("cdauxsan")).asString());
    setStatusPanel(3, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmIdentUsu::edtCdauxsanExit(QWidget *next)
{
    // Leaving towards Sair, or with no code, starts no search.
    if (next == bitSair || edtCdauxsan->text().trimmed().isEmpty())
        return;
    // Cleared first, so a search that finds nothing leaves no hash of the previous user behind.
    m_vSenhaUsuario.clear();
    dleNmauxsan->SearchByReturnField();
}

void TfrmIdentUsu::mkeCdsensanExit(QWidget *next)
{
    // Going back to the identity fields, or to Sair, skips the advisory check.
    if (next == bitSair || next == cbxDsidedis || next == edtCdauxsan || next == dleNmauxsan)
        return;
    // Advisory only (OK makes the real check): it speaks up when the password fits the chosen
    // user but not once the blanks among its first six characters are taken out.
    const QString typed = mkeCdsensan->text();
    if (!StaffPassword::verify(m_vSenhaUsuario, typed))
        return;
    if (edtCdauxsan->text().trimmed().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Usuário Inválido"), this);
        return;
    }
    if (typed.isEmpty())
        return;
    // For example, "AB C12X9" verifies; then "AB C12" loses its blank and "ABC12X9" is checked,
    // and a mismatch brings "Senha Inválida".
    QString head = typed.left(6);
    head.remove(QLatin1Char(' '));
    if (!StaffPassword::verify(m_vSenhaUsuario, head + typed.mid(6)))
        vetra::ui::messages().info(QStringLiteral("Senha Inválida"), this);
}

void TfrmIdentUsu::setUnlock(bool on)
{
    // m_unlock is what ordinaryLogin reads to keep the supervisor's name.
    m_unlock = on;
    for (QWidget *w : {static_cast<QWidget *>(statusBar()), static_cast<QWidget *>(cbxDsidedis),
                       static_cast<QWidget *>(dbcNomeUser), static_cast<QWidget *>(mkeCdsensan)})
        paint(w, on);
}

void TfrmIdentUsu::bitOkClick()
{
    // What fails here, a lost server too, reaches the application's error box.
    const QString supervisor = codigoSupervisorCentral();
    // The supervisor path needs three things: a configured code, the typed code equal to it, and
    // the central row as the district. For example, code 5 from district "1000" goes the ordinary
    // way.
    if (!supervisor.isEmpty() && edtCdauxsan->text().trimmed() == supervisor && districtCode() == QLatin1String("0000"))
        supervisorLogin();
    else
        ordinaryLogin();
}

bool TfrmIdentUsu::unblockedWithPassword(const StaffAccounts::LoginRow &row, const QString &wrongPassword)
{
    // Same test as in dbcNomeUserExit: only "0" after trimming counts as unblocked.
    if (row.bloqueado.trimmed() != QLatin1String("0"))
        return refuse(dbcNomeUser, kBloqueado);
    if (!StaffPassword::verify(row.cdsensan, mkeCdsensan->text()))
        return refuse(mkeCdsensan, wrongPassword);
    return true;
}

void TfrmIdentUsu::supervisorLogin()
{
    const QList<StaffAccounts::LoginRow> rows =
        StaffAccounts::centralRows(m_qryPrincipal->database(), edtCdauxsan->text().trimmed().toInt());
    // A blocked or excluded supervisor row unlocks nothing.
    if (rows.isEmpty() || rows.first().controle.trimmed() == QLatin1String("E")) {
        refuse(dbcNomeUser, kNaoCadastrado);
        return;
    }
    if (!unblockedWithPassword(rows.first(), QStringLiteral("Senha invalida!")))
        return;
    const QString name = dbcNomeUser->currentText();
    // "\r" breaks the message into two lines.
    info(QStringLiteral("Bem vindo ao sistema ") + name + QStringLiteral(".") + QStringLiteral("\r")
             + QStringLiteral("Deixa que o usuário do distrito entra com a senha dele."),
         this);
    // The password is wiped and focus goes back to the district, so the district user can type
    // their own login while the fields show red.
    mkeCdsensan->clear();
    cbxDsidedis->setFocus();
    session().vNomeLiberador = name;
    setUnlock(true);
}

void TfrmIdentUsu::ordinaryLogin()
{
    vetra::framework::Session &s = session();
    // The supervisor's name survives only on the first OK after an unlock: setUnlock(false)
    // follows at once, whatever the outcome of that login.
    if (!m_unlock)
        s.vNomeLiberador.clear();
    setUnlock(false);
    // Written before any check: "3001 - X" gives vNridedis2 "3001", vIndDistrito 3, and vBanco the
    // chosen database.
    s.vNridedis2 = districtCode();
    s.vIndDistrito = quint8(districtCode().left(1).toInt());
    s.vBanco = bancoIndex();

    const QString code = edtCdauxsan->text().trimmed();
    // The code is hidden: it comes from the name chosen.
    if (code.isEmpty()) {
        refuse(dbcNomeUser, QStringLiteral("Código do Agente Sanitário Inválido"));
        return;
    }
    const QList<StaffAccounts::LoginRow> rows =
        StaffAccounts::districtRows(m_qryPrincipal->database(), code.toInt(), districtCode().toInt());
    // Two or more rows for one code in one district stop the login with a logic-error message and
    // no refusal focus.
    if (rows.size() >= 2) {
        info(QStringLiteral("Um erro de lógica de acesso ocorreu, entre em contato com o administrador do sistema!"), this);
        return;
    }
    if (rows.isEmpty()) {
        refuse(dbcNomeUser, kNaoCadastrado);
        return;
    }
    const StaffAccounts::LoginRow &row = rows.first();
    // The list leaves out only Bloqueado 1; any other blocked row is refused here too.
    if (!unblockedWithPassword(row, QStringLiteral("Senha não confere!")))
        return;

    s.vNmauxsan = dleNmauxsan->text();
    s.vCdauxsan = row.cdauxsan;
    s.vTpvinsan = cbbTpvinsan->currentText();
    s.vCdatisan = cbbCdatisan->currentText();
    s.vCodUsuarioGrupo = row.codUsuarioGrupo;
    // Panel 0 was written by dbcNomeUserExit: the district entry, or the laboratory label.
    s.vRegional = statusPanel(0);
    s.vNridedis = row.nridedis;
    s.vCdatisan2 = row.cdatisan;
    s.vCdauxsan2 = row.code;

    // The database is bound before the module selection opens, so the modules work on the chosen
    // one.
    switchDatabase();

    TfrmModulos modulos(this);
    // This dialog ends with whatever the module selection answers.
    if (modulos.exec() == QDialog::Accepted)
        accept();
    else
        reject();
}

void TfrmIdentUsu::switchDatabase()
{
    TdmdZoo *dmd = dmdZoo();
    if (!dmd)
        return;
    // bancoIndex 1 ("Pesquisa") is the history database; anything else binds production.
    if (bancoIndex() == 1)
        dmd->bindHistoryDatabase();
    else
        dmd->bindProductionDatabase();
}

void TfrmIdentUsu::bitSairClick()
{
    // The main window sees vSair and ends the program, closing the connections.
    session().vSair = true;
    reject();
}

void TfrmIdentUsu::keyPressEvent(QKeyEvent *event)
{
    // Alt on its own and Alt+F4 are swallowed; every other key goes to the base screen, which
    // handles Enter moving focus.
    if (event->key() == Qt::Key_Alt || (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier))) {
        event->accept();
        return;
    }
    vetra::ui::Screen::keyPressEvent(event);
}

void TfrmIdentUsu::closeEvent(QCloseEvent *event)
{
    // Only "Ok" and "Sair" end the dialog.
    event->ignore();
}
