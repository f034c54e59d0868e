#include "registers/staff/TfrmAuxSanitario.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "registers/records/HealthDistricts.h"
#include "framework/Session.h"
#include "registers/street_prompts/StaffNameLookup.h"
#include "registers/records/StaffPassword.h"
#include "framework/UpperCaseValidator.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString supervisor = QStringLiteral("SUP");
const QString notAllowed = QStringLiteral("Operação não permitida para este Perfil.");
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
    cbbCdatisan->addItems({QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("CON"), supervisor});
    mkeCdsensan = new QLineEdit(group);
    mkeCdsensan->setObjectName(QStringLiteral("mkeCdsensan"));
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
        lines = {QStringLiteral("select nmauxsan,cdauxsan,nridedis,tpvinsan,cdatisan from zk740006")};
        if (method == doLookUp) {
            lines << QStringLiteral("where nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
            lines << QStringLiteral("and COALESCE(Controle, 'A') <> 'E'");
            lines << QStringLiteral("order by nmauxsan");
            if (strParam != QLatin1String("%") && strParam.startsWith(u'%'))
                strParam.remove(0, 1);
        } else {
            lines << QStringLiteral("where nridedis = :pnridedis and cdauxsan = :StrParam");
            lines << QStringLiteral("and COALESCE(Controle, 'A') <> 'E'");
        }
        sender.setQueryParam(QStringLiteral("pnridedis"), districtCode());
    });
    dleNmauxsan->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        vetra::db::Query *row = sender.LookUpQuery();
        if (!row)
            return;
        cbbTpvinsan->setCurrentIndex(cbbTpvinsan->findText(row->field(QStringLiteral("tpvinsan")).asString().trimmed()));
        cbbCdatisan->setCurrentIndex(cbbCdatisan->findText(row->field(QStringLiteral("cdatisan")).asString().trimmed()));
    });
    dleNmauxsan->setOnError([this](TDBLookUpEdit &, const std::exception &) {
        if (cbxDsidedis->currentIndex() < 0)
            refuse(dleNmauxsan, QStringLiteral("Distrito Sanitário inválido."));
    });
    connect(cbbCdatisan, &QComboBox::activated, this, &TfrmAuxSanitario::cbbCdatisanChosen);

    setKeyMessages({QStringLiteral("Código do Auxiliar Sanitário inválido."),
                    QStringLiteral("Auxiliar Sanitário não cadastrado."),
                    QStringLiteral("Auxiliar Sanitário já cadastrado.")});
    setFields(edtCdauxsan, {dleNmauxsan, cbbTpvinsan, cbbCdatisan, mkeCdsensan}, group);
    setTabOrder(cbxDsidedis, edtCdauxsan);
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
    return vetra::framework::session().vNridedis.trimmed().toInt();
}

int TfrmAuxSanitario::districtCode() const
{
    return vetra::registers::HealthDistricts::code(cbxDsidedis->currentText());
}

void TfrmAuxSanitario::restoreDistrict()
{
    const int digit = vetra::framework::session().vIndDistrito;
    cbxDsidedis->setCurrentIndex(digit < cbxDsidedis->count() ? digit : -1);
}

void TfrmAuxSanitario::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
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
    bool allowed = districtCode() == ownDistrict();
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

void TfrmAuxSanitario::bindKey(vetra::db::Query &query)
{
    query.bind(QStringLiteral("pnridedis"), districtCode());
    query.bind(QStringLiteral("pCdauxsan"), vetra::ui::toInt(edtCdauxsan->text()));
}

std::optional<QString> TfrmAuxSanitario::storedProfile()
{
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("select cdatisan from ZK740006"));
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan and COALESCE(Controle, 'A') <> 'E'"));
    bindKey(q);
    q.open();
    std::optional<QString> profile;
    if (!q.isEmpty())
        profile = q.field(QStringLiteral("cdatisan")).asString();
    q.close();
    return profile;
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
    if (!ValidaCampos() || !supervisorRulesAllow(QString()))
        return;
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("insert into ZK740006 (nridedis,cdauxsan,nmauxsan,tpvinsan,cdatisan,cdsensan,Controle,Bloqueado)"));
    q.add(QStringLiteral("values (:pnridedis,:pCdauxsan,:pNmauxsan,:pTpvinsan,:pCdatisan,:pcdsensan,:pControle,:pBloqueado)"));
    bindKey(q);
    q.bind(QStringLiteral("pNmauxsan"), dleNmauxsan->text());
    q.bind(QStringLiteral("pTpvinsan"), cbbTpvinsan->currentText());
    q.bind(QStringLiteral("pCdatisan"), cbbCdatisan->currentText());
    q.bind(QStringLiteral("pcdsensan"), vetra::registers::StaffPassword::hash(mkeCdsensan->text()));
    // Active and not blocked, so the new agent reaches the login list.
    q.bind(QStringLiteral("pControle"), QStringLiteral("A"));
    q.bind(QStringLiteral("pBloqueado"), QStringLiteral("0"));
    try {
        q.exec();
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
    edtCdauxsan->setFocus(Qt::OtherFocusReason);
}

void TfrmAuxSanitario::AlteraRegistro()
{
    if (!ValidaCampos() || !storedRowMayChange())
        return;
    const bool newPassword = !mkeCdsensan->text().trimmed().isEmpty();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740006 set nmauxsan = :pNmauxsan,"));
    q.add(QStringLiteral("tpvinsan = :ptpvinsan,cdatisan = :pcdatisan"));
    if (newPassword)
        q.add(QStringLiteral(",cdsensan = :pcdsensan"));
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pNmauxsan"), dleNmauxsan->text());
    q.bind(QStringLiteral("ptpvinsan"), cbbTpvinsan->currentText());
    q.bind(QStringLiteral("pcdatisan"), cbbCdatisan->currentText());
    if (newPassword)
        q.bind(QStringLiteral("pcdsensan"), vetra::registers::StaffPassword::hash(mkeCdsensan->text()));
    bindKey(q);
    q.exec();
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
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740006 set Controle = :pControle"));
    q.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan"));
    q.bind(QStringLiteral("pControle"), QStringLiteral("E"));
    bindKey(q);
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtCdauxsan->setFocus(Qt::OtherFocusReason);
}

void TfrmAuxSanitario::ConsultaRegistro()
{
    LimpaCampos();
    HabilitaCampos();
}

void TfrmAuxSanitario::keyExit()
{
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
        query.add(QStringLiteral("select nridedis, cdauxsan from ZK740006 where cdauxsan = :pCdauxsan"));
        query.bind(QStringLiteral("pCdauxsan"), vetra::ui::toInt(edtCdauxsan->text()));
        return;
    }
    query.add(QStringLiteral("select nridedis, cdauxsan, nmauxsan, tpvinsan, cdatisan from ZK740006"));
    query.add(QStringLiteral("where nridedis = :pnridedis and cdauxsan = :pCdauxsan and COALESCE(Controle, 'A') <> 'E'"));
    bindKey(query);
}

void TfrmAuxSanitario::showRecord(vetra::db::Query &query)
{
    dleNmauxsan->setText(query.field(QStringLiteral("nmauxsan")).asString().trimmed());
    cbbTpvinsan->setCurrentIndex(cbbTpvinsan->findText(query.field(QStringLiteral("tpvinsan")).asString().trimmed()));
    cbbCdatisan->setCurrentIndex(cbbCdatisan->findText(query.field(QStringLiteral("cdatisan")).asString().trimmed()));
    mkeCdsensan->clear();
    cbxDsidedis->setEnabled(false);
}

void TfrmAuxSanitario::cbbCdatisanChosen()
{
    if (cbbCdatisan->currentText() == supervisor && !isSupervisor())
        refuse(cbbCdatisan, notAllowed);
}
