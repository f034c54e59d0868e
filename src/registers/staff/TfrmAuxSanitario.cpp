/*
 * Builds the agent register screen on ModeButtonScreen. The constructor lays out the district,
 * number, name lookup, bond, profile and password fields, and wires the name lookup to the chosen
 * district. The framework calls the mode hooks. Each save first runs ValidaCampos, then
 * supervisorRulesAllow against the profile StaffAccounts reads, and only then writes through
 * StaffAccounts. The session supplies the user's profile, own district and the district index that
 * clearing restores.
 */
#include "registers/staff/TfrmAuxSanitario.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "registers/records/territory/HealthDistricts.h"
#include "framework/Session.h"
#include "registers/street_prompts/StaffNameLookup.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/records/StaffAccounts.h"
#include "framework/UpperCaseValidator.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vetra::shell::StaffAccounts;

namespace {

// Compared with the session profile after trimming and upper-casing, and exactly with the profile
// combo's text.
const QString supervisor = QStringLiteral("SUP");
const QString notAllowed = QStringLiteral("Operação não permitida para este Perfil.");
// Only for this lookup method is the leading "%" stripped from the search parameter.
const QString doLookUp = QStringLiteral("DoLookUp");

// The staff bonds; NEBU is the secretariat's own.
const QStringList bonds = {QStringLiteral("NEBU"),     QStringLiteral("ESTATUT"),  QStringLiteral("CLT"),
                           QStringLiteral("CONTRATO"), QStringLiteral("COMISSAO"), QStringLiteral("CEDIDO"),
                           QStringLiteral("ESTAGIO"),  QStringLiteral("TERCEIRO"), QStringLiteral("BOLSISTA"),
                           QStringLiteral("VOLUNTARIO")};

} // namespace

TfrmAuxSanitario::TfrmAuxSanitario(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740053   -   Agente Sanitário"), parent)
{
    setObjectName(QStringLiteral("frmAuxSanitario"));
    auto *group = new QGroupBox(QStringLiteral("Agente Sanitário"), this);
    auto *grid = new QGridLayout(group);

    cbxDsidedis = new QComboBox(group);
    cbxDsidedis->setObjectName(QStringLiteral("cbxDsidedis"));
    // Item 0 is the central level with code 0, so each district's index equals its digit: index 3
    // is "3000 - D. S. LESTE". restoreDistrict depends on this.
    cbxDsidedis->addItem(QStringLiteral("0000 - NÍVEL CENTRAL NEBU"));
    cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
    edtCdauxsan = new QLineEdit(group);
    edtCdauxsan->setObjectName(QStringLiteral("edtCdauxsan"));
    dleNmauxsan = new TDBLookUpEdit(group);
    dleNmauxsan->setObjectName(QStringLiteral("dleNmauxsan"));
    dleNmauxsan->setAccessibleName(QStringLiteral("Nome do Agente Sanitário"));
    dleNmauxsan->setMaxLength(40);
    dleNmauxsan->setValidator(new vetra::framework::UpperCaseValidator(dleNmauxsan));
    vetra::registers::StaffNameLookup::configure(*dleNmauxsan);
    dleNmauxsan->setFilterOption(TDBLookUpEdit::foBetween);
    cbbTpvinsan = new QComboBox(group);
    cbbTpvinsan->setObjectName(QStringLiteral("cbbTpvinsan"));
    cbbTpvinsan->addItems(bonds);
    cbbCdatisan = new QComboBox(group);
    cbbCdatisan->setObjectName(QStringLiteral("cbbCdatisan"));
    // The supervisor entry is the last of the four profiles.
    cbbCdatisan->addItems({QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("CON"), supervisor});
    mkeCdsensan = new QLineEdit(group);
    mkeCdsensan->setObjectName(QStringLiteral("mkeCdsensan"));
    // At most six characters are typed; typedAgent hashes them before saving.
    mkeCdsensan->setMaxLength(6);
    mkeCdsensan->setEchoMode(QLineEdit::Password);
    mkeCdsensan->setValidator(new vetra::framework::UpperCaseValidator(mkeCdsensan));

    grid->addWidget(makeLabel(QStringLiteral("Distrito Sanitário:"), cbxDsidedis), 0, 0);
    grid->addWidget(cbxDsidedis, 0, 1, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Agente Sanitário:"), edtCdauxsan), 1, 0);
    grid->addWidget(edtCdauxsan, 1, 1);
    grid->addWidget(dleNmauxsan, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Vínculo:"), cbbTpvinsan), 2, 0);
    grid->addWidget(cbbTpvinsan, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("Perfil:"), cbbCdatisan), 3, 0);
    grid->addWidget(cbbCdatisan, 3, 1);
    grid->addWidget(makeLabel(QStringLiteral("Senha:"), mkeCdsensan), 4, 0);
    grid->addWidget(mkeCdsensan, 4, 1);
    grid->setColumnStretch(2, 1);

    // The search looks only in the chosen district, from the start of the name, and never
    // selects the password.
    dleNmauxsan->setOnSendQuery([this](TDBLookUpEdit &sender, const QString &method, QStringList &lines,
                                       QString &strParam) {
        lines = StaffAccounts::agentLookupLines(method == doLookUp);
        // A name search matches from the start: "%SILVA" becomes "SILVA", while a lone "%" stays
        // as it is, to list every name.
        if (method == doLookUp && strParam != QLatin1String("%") && strParam.startsWith(u'%'))
            strParam.remove(0, 1);
        // districtCode throws when no district is chosen; the error hook below then tells the
        // user.
        sender.setQueryParam(QStringLiteral("pnridedis"), districtCode());
    });
    dleNmauxsan->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        vetra::db::Query *row = sender.LookUpQuery();
        if (!row)
            return;
        // A stored bond or profile missing from the list makes findText answer -1, leaving the
        // combo empty, and ValidaCampos refuses it at saving.
        cbbTpvinsan->setCurrentIndex(cbbTpvinsan->findText(row->field(QStringLiteral("tpvinsan")).asString().trimmed()));
        cbbCdatisan->setCurrentIndex(cbbCdatisan->findText(row->field(QStringLiteral("cdatisan")).asString().trimmed()));
    });
    dleNmauxsan->setOnError([this](TDBLookUpEdit &, const std::exception &) {
        // Only a missing district gets a message here; other lookup errors are passed over by this
        // hook.
        if (cbxDsidedis->currentIndex() < 0)
            refuse(dleNmauxsan, QStringLiteral("Distrito Sanitário inválido."));
    });
    connect(cbbCdatisan, &QComboBox::activated, this, &TfrmAuxSanitario::cbbCdatisanChosen);

    setKeyMessages({QStringLiteral("Código do Auxiliar Sanitário inválido."),
                    QStringLiteral("Auxiliar Sanitário não cadastrado."),
                    QStringLiteral("Auxiliar Sanitário já cadastrado.")});
    setFields(edtCdauxsan, {dleNmauxsan, cbbTpvinsan, cbbCdatisan, mkeCdsensan}, group);
    // In insert mode the password may not be left empty. The chain short-circuits, so refuse runs
    // only when both earlier tests fail.
    onLeave(mkeCdsensan, [this] {
        return vModo() != QLatin1String("i") || !mkeCdsensan->text().trimmed().isEmpty()
            || refuse(mkeCdsensan, QStringLiteral("Preenchimento obrigatório."));
    }, {bitFinalizar, bitCancelar});
    // No NavegaCampos here: Enter in the name is the name search.
    setFocusMove(vetra::ui::FocusMove::None);
}

bool TfrmAuxSanitario::isSupervisor()
{
    return vetra::framework::session().vCdatisan2.trimmed().toUpper() == supervisor;
}

int TfrmAuxSanitario::ownDistrict()
{
    // A session value that is not a number gives 0, which is the central level's code.
    return vetra::framework::session().vNridedis.trimmed().toInt();
}

int TfrmAuxSanitario::districtCode() const
{
    return vetra::registers::HealthDistricts::code(cbxDsidedis->currentText());
}

void TfrmAuxSanitario::restoreDistrict()
{
    const int digit = vetra::framework::session().vIndDistrito;
    // The session's district digit is used as the combo index. One past the nine districts or more
    // selects nothing, and saving is then refused.
    cbxDsidedis->setCurrentIndex(digit < cbxDsidedis->count() ? digit : -1);
}

void TfrmAuxSanitario::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    // A supervisor may change the district, and focus starts there; other users stay on the
    // restored district and start at the number.
    if (isSupervisor()) {
        cbxDsidedis->setEnabled(true);
        cbxDsidedis->setFocus(Qt::OtherFocusReason);
    } else {
        cbxDsidedis->setEnabled(false);
        edtCdauxsan->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmAuxSanitario::DesabilitaCampos()
{
    ModeButtonScreen::DesabilitaCampos();
    cbxDsidedis->setEnabled(false);
}

void TfrmAuxSanitario::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    restoreDistrict();
}

bool TfrmAuxSanitario::ValidaCampos()
{
    if (edtCdauxsan->text().trimmed().isEmpty() || dleNmauxsan->text().trimmed().isEmpty()) {
        refuse(edtCdauxsan, QStringLiteral("Nº do Auxiliar Sanitário inválido."));
        return false;
    }
    if (cbxDsidedis->currentIndex() < 0) {
        refuse(cbxDsidedis, QStringLiteral("Código do Distrito Sanitário inválido."));
        return false;
    }
    if (cbbTpvinsan->currentIndex() < 0) {
        refuse(cbbTpvinsan, QStringLiteral("Vínculo inválido."));
        return false;
    }
    if (cbbCdatisan->currentIndex() < 0) {
        refuse(cbbCdatisan, QStringLiteral("Perfil inválido."));
        return false;
    }
    // A change without a password keeps the stored one.
    if (vModo() == QLatin1String("i") && mkeCdsensan->text().trimmed().isEmpty()) {
        refuse(mkeCdsensan, QStringLiteral("Senha inválida."));
        return false;
    }
    return true;
}

bool TfrmAuxSanitario::supervisorRulesAllow(const QString &storedProfile)
{
    if (isSupervisor())
        return true;
    const bool storedSup = storedProfile.trimmed().toUpper() == supervisor;
    const bool chosenSup = cbbCdatisan->currentText() == supervisor;
    // A non-supervisor may only touch rows of the own district.
    bool allowed = districtCode() == ownDistrict();
    // An exclusion is refused for a stored supervisor. A stored supervisor in change mode must
    // stay "SUP" with no new password: the name and bond may change, but not the profile or the
    // password. Otherwise, including an insert, where the stored profile is empty, "SUP" may not
    // be chosen.
    if (vModo() == QLatin1String("e"))
        allowed = allowed && !storedSup;
    else if (storedSup)
        allowed = allowed && chosenSup && mkeCdsensan->text().trimmed().isEmpty();
    else
        allowed = allowed && !chosenSup;
    if (!allowed)
        refuse(vModo() == QLatin1String("e") ? static_cast<QWidget *>(bitAtualizar) : cbbCdatisan, notAllowed);
    return allowed;
}

StaffAccounts::Agent TfrmAuxSanitario::typedAgent()
{
    StaffAccounts::Agent agent;
    agent.nridedis = districtCode();
    agent.cdauxsan = vetra::ui::toInt(edtCdauxsan);
    agent.nmauxsan = dleNmauxsan->text();
    agent.tpvinsan = cbbTpvinsan->currentText();
    agent.cdatisan = cbbCdatisan->currentText();
    // A change without a password keeps the stored one.
    if (!mkeCdsensan->text().trimmed().isEmpty())
        agent.passwordHash = vetra::registers::StaffPassword::hash(mkeCdsensan->text());
    return agent;
}

std::optional<QString> TfrmAuxSanitario::storedProfile()
{
    return StaffAccounts::agentProfile(queZPDR().database(), districtCode(), vetra::ui::toInt(edtCdauxsan));
}

// What the register writes of a row: a change or an exclusion is made only over these as read.
QStringList TfrmAuxSanitario::agentColumns()
{
    return {QStringLiteral("nmauxsan"), QStringLiteral("tpvinsan"), QStringLiteral("cdatisan")};
}

bool TfrmAuxSanitario::storedRowMayChange()
{
    const std::optional<QString> stored = storedProfile();
    if (!stored) {
        refuse(edtCdauxsan, QStringLiteral("Auxiliar Sanitário não cadastrado."));
        return false;
    }
    return supervisorRulesAllow(*stored);
}

void TfrmAuxSanitario::IncluiRegistro()
{
    // The insert passes an empty stored profile, so supervisorRulesAllow takes the branch that
    // forbids choosing "SUP".
    if (!ValidaCampos() || !supervisorRulesAllow(QString()))
        return;
    // Validated: a new agent always has a password.
    const StaffAccounts::Agent agent = typedAgent();
    try {
        StaffAccounts::insertAgent(queZPDR().database(), agent);
    } catch (const vetra::db::DbError &e) {
        // Codes are unique over the whole table: the number is in use, here or in another
        // district (or another workstation took it a moment ago).
        if (!e.isKeyViolation())
            throw;
        refuse(edtCdauxsan, QStringLiteral("Auxiliar Sanitário já cadastrado."));
        return;
    }
    GuardaChave();
    LimpaCampos();
    // A successful insert ends with the fields cleared and focus on the number, ready for the next
    // agent.
    edtCdauxsan->setFocus(Qt::OtherFocusReason);
}

void TfrmAuxSanitario::AlteraRegistro()
{
    if (!ValidaCampos() || !storedRowMayChange())
        return;
    StaffAccounts::updateAgent(queZPDR().database(), typedAgent(), shownAsRead().only(agentColumns()));
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtCdauxsan->setFocus(Qt::OtherFocusReason);
}

// The row stays, marked inactive: staff codes are stored by bulletins, samples and audit
// columns of every subsystem.
void TfrmAuxSanitario::ExcluiRegistro()
{
    if (!storedRowMayChange())
        return;
    // Exclusion skips ValidaCampos: only the key, the stored row and the supervisor rules matter
    // here.
    StaffAccounts::excludeAgent(queZPDR().database(), districtCode(), vetra::ui::toInt(edtCdauxsan),
                                shownAsRead().only(agentColumns()));
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtCdauxsan->setFocus(Qt::OtherFocusReason);
}

void TfrmAuxSanitario::ConsultaRegistro()
{
    // Query mode only clears and enables the fields.
    LimpaCampos();
    HabilitaCampos();
}

void TfrmAuxSanitario::keyExit()
{
    // The screen cannot be left on the key while no district is chosen, since districtCode would
    // have nothing to read.
    if (cbxDsidedis->currentIndex() < 0) {
        refuse(cbxDsidedis, QStringLiteral("Distrito Sanitário inválido."));
        return;
    }
    ModeButtonScreen::keyExit();
}

// A new number must be free in every district; the other modes find the active row of the
// chosen district.
void TfrmAuxSanitario::selectByKey(vetra::db::Query &query)
{
    if (vModo() == QLatin1String("i")) {
        StaffAccounts::selectCode(query, vetra::ui::toInt(edtCdauxsan));
        return;
    }
    StaffAccounts::selectAgent(query, districtCode(), vetra::ui::toInt(edtCdauxsan));
}

void TfrmAuxSanitario::showRecord(vetra::db::Query &query)
{
    vetra::ui::showText(dleNmauxsan, query.field(QStringLiteral("nmauxsan")).asString().trimmed());
    cbbTpvinsan->setCurrentIndex(cbbTpvinsan->findText(query.field(QStringLiteral("tpvinsan")).asString().trimmed()));
    cbbCdatisan->setCurrentIndex(cbbCdatisan->findText(query.field(QStringLiteral("cdatisan")).asString().trimmed()));
    // The stored hash is never shown; the empty field means a change without a typed password
    // keeps it.
    mkeCdsensan->clear();
    // Once a row is shown, the district is locked, even for a supervisor, because it is part of
    // the key.
    cbxDsidedis->setEnabled(false);
}

void TfrmAuxSanitario::cbbCdatisanChosen()
{
    // The choice is not undone here; supervisorRulesAllow refuses it again at saving.
    if (cbbCdatisan->currentText() == supervisor && !isSupervisor())
        refuse(cbbCdatisan, notAllowed);
}
