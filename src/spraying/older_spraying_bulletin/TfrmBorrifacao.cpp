/*
 * Keeps the header of an older spraying bulletin (area, spraying date, agent, epidemiological
 * week, category, supervisor and situation) under the insert, change, consult and delete mode
 * buttons. Change, consult and delete first ask for a bulletin number and fill the fields from the
 * stored header, keyed by that number with the session's operation and district. A bulletin that
 * already has sprayed houses closes the mode at once. A category found in registerCategories shows
 * an extra code field, which is checked through missingRegisterMessage when it is left. A
 * successful insert closes the mode and opens TfrmBorrifSequencia, handing it the new key with the
 * category, situation and register code.
 */
#include "spraying/older_spraying_bulletin/TfrmBorrifacao.h"

#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/LookupDecl.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QuietList.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/SprayingLookups.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using vetra::spraying::BulletinKey;
using vetra::spraying::OlderHeader;

namespace {

// Shown in the message memo once the screen is built.
const QString welcome = QStringLiteral("Bem vindo ao sistema");

// Part of every bulletin key, together with the bulletin number and the district.
int operation()
{
    return vetra::framework::session().vNumIdtoOper.toInt();
}

// The user's district, as every spraying screen takes it.
int district()
{
    return vetra::framework::session().vNridedis.toInt();
}

// Raw UTF-8 texts; label and hint are turned into QString with fromUtf8 only when shown.
struct CategoryLook
{
    const char *code;
    const char *label;
    const char *hint;
};

// The categories that name a register row, with the label of its code and the hint shown.
const CategoryLook registerCategories[] = {
    {"CE", "Código do Censitário :",
     "O cadastramento do boletim com a categoria \"CENSITÁRIO\" exige que se faça um cadastramento prévio, informe o "
     "código do  censitário  cadastrado no campo ao lado."},
    {"RH", "Código do Raio :",
     "O cadastramento do boletim com a categoria \"RAIO HUMANO\" exige que se faça um cadastramento prévio, informe o "
     "código do  Raio Humano  cadastrado no campo ao lado."},
    {"AM", "Código do Amostral :",
     "O cadastramento do boletim com a categoria \"AMOSTRAL\" exige que se faça um cadastramento prévio, informe o "
     "código do amostral cadastrado no campo ao lado."},
    {"CPC", "Código do Censitário :",
     "O cadastramento do boletim com a categoria \"CÃO  POSITIVO CENSITÁRIO\" exige que se faça um cadastramento "
     "prévio do censitário, informe o código do  censitário  cadastrado no campo ao lado."},
    {"CPA", "Código do Amostral :",
     "O cadastramento do boletim com a categoria \"CÃO  POSITIVO AMOSTRAL\" exige que se faça um cadastramento "
     "prévio do censitário, informe o código do  amostral cadastrado no campo ao lado."},
};

// Exact, case-sensitive match over the five entries; null for any other category, which then needs
// no register code.
const CategoryLook *registerCategory(const QString &code)
{
    for (const CategoryLook &c : registerCategories) {
        if (code == QLatin1String(c.code))
            return &c;
    }
    return nullptr;
}

// A name look-up edit tied to a code edit; disabled, it only shows the name.
TDBLookUpEdit *nameEdit(QWidget *parent, const QString &name, const QString &table, const QString &returnField,
                        const QString &shownField, const QString &codeEdit, const QString &accessibleName)
{
    // The look-up follows the code edit named codeEdit and shows shownField of table for the row
    // whose returnField matches it.
    TDBLookUpEdit *edit = vetra::framework::makeLookupEdit(
        parent, {name, 0, table, shownField, {shownField, returnField}, returnField, shownField, codeEdit,
                 TDBLookUpEdit::foBeginWith, false, accessibleName});
    // The user never types the name; it is filled by SearchByReturnField once the code edit holds
    // a value.
    edit->setEnabled(false);
    return edit;
}

// The staff of the user's district only.
void staffOfDistrict(TDBLookUpEdit *edit)
{
    // The query is rebuilt each time it is sent, so the district is read from the session at that
    // moment.
    edit->setOnSendQuery([](TDBLookUpEdit &sender, const QString &, QStringList &lines, QString &) {
        lines = vetra::spraying::staffByCodeLookup();
        sender.setQueryParam(QStringLiteral("pdistrito"), district());
    });
}

} // namespace

// Builds and lays out the fields, ties the mode buttons and focus handlers, then starts with empty
// fields and no mode open.
TfrmBorrifacao::TfrmBorrifacao(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("Boletim Diário - Borrifação"), GroupedOrder::DeleteBeforeConsult, parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmBorrifacao"));

    // Read-only and without focus, so tabbing skips the message memo.
    memPrincipal = makeField<QPlainTextEdit>(QStringLiteral("memPrincipal"), QStringLiteral("Mensagens"));
    memPrincipal->setReadOnly(true);
    memPrincipal->setFocusPolicy(Qt::NoFocus);
    memPrincipal->setMaximumHeight(60);
    memPrincipal->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; font-weight: bold; background: navy; }"));

    QWidget *grupo3 = dataGroup();
    // One validator, owned by the screen, is shared by every code field; 999999999 stays below the
    // int limit, so toInt on these fields cannot overflow.
    auto *digits = new QIntValidator(0, 999999999, this);
    const auto codeField = [&](const QString &name) {
        auto *e = new QLineEdit(grupo3);
        e->setObjectName(name);
        e->setValidator(digits);
        return e;
    };
    txtnumbole = codeField(QStringLiteral("txtnumbole"));
    // The number comes only from a stored bulletin or from the insert, never from typing.
    txtnumbole->setEnabled(false);
    txtareabrg = codeField(QStringLiteral("txtareabrg"));
    txtdesabrg = nameEdit(grupo3, QStringLiteral("txtdesabrg"), QStringLiteral("zk740030"), QStringLiteral("nrideaab"),
                          QStringLiteral("dsideaab"), QStringLiteral("txtareabrg"), QStringLiteral("Nome da área"));
    txtdatborr = new vetra::ui::DateEdit(grupo3);
    txtdatborr->setObjectName(QStringLiteral("txtdatborr"));
    txtagesani = codeField(QStringLiteral("txtagesani"));
    txtdesage = nameEdit(grupo3, QStringLiteral("txtdesage"), QStringLiteral("zk740006"), QStringLiteral("cdauxsan"),
                         QStringLiteral("nmauxsan"), QStringLiteral("txtagesani"), QStringLiteral("Nome do agente"));
    staffOfDistrict(txtdesage);
    txtsemepid = new QLineEdit(grupo3);
    txtsemepid->setObjectName(QStringLiteral("txtsemepid"));
    // Filled only by findWeek from the spraying date.
    txtsemepid->setEnabled(false);
    txtcatbole = new QComboBox(grupo3);
    txtcatbole->setObjectName(QStringLiteral("txtcatbole"));
    txtcatbole->addItems(vetra::spraying::olderCategoryNames());
    // Index -1 leaves currentText empty, so ValidaCampos refuses the bulletin until a category is
    // picked.
    txtcatbole->setCurrentIndex(-1);
    edtCodCategoria = codeField(QStringLiteral("edtCodCategoria"));
    txtnumsupe = codeField(QStringLiteral("txtnumsupe"));
    txtdessupe = nameEdit(grupo3, QStringLiteral("txtdessupe"), QStringLiteral("zk740006"), QStringLiteral("cdauxsan"),
                          QStringLiteral("nmauxsan"), QStringLiteral("txtnumsupe"), QStringLiteral("Nome do encarregado"));
    staffOfDistrict(txtdessupe);
    txtnumsitu = new QComboBox(grupo3);
    txtnumsitu->setObjectName(QStringLiteral("txtnumsitu"));
    // The combo index is stored as the situation: 0 for a worked house, 1 for one not worked.
    txtnumsitu->addItems({QStringLiteral("0 - Casa trabalhada"), QStringLiteral("1 - Não trabalhada")});
    txtnumsitu->setCurrentIndex(-1);

    auto rows = vetra::framework::FormBuilder::grid(grupo3);
    rows.row(QStringLiteral("Boletim"), txtnumbole)
        .row({{QStringLiteral("Área "), txtareabrg}, txtdesabrg})
        .row(QStringLiteral("Data da Borrifação"), txtdatborr)
        .row({{QStringLiteral("Agente Sanitário"), txtagesani}, txtdesage})
        .row(QStringLiteral("Semana Epidemiológica"), txtsemepid)
        .row(QStringLiteral("Categoria"), txtcatbole)
        .row(QString(), edtCodCategoria, QStringLiteral("lblCodCategoria"))
        .row({{QStringLiteral("Encarregado"), txtnumsupe}, txtdessupe})
        .row(QStringLiteral("Situação"), txtnumsitu);
    // The builder made this label for the row; it is kept so its text and visibility can follow
    // the category.
    lblCodCategoria = rows.labelOf(edtCodCategoria);
    static_cast<QGridLayout *>(rows.layout())->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memPrincipal);
    layout->addWidget(grupo3);
    layout->addWidget(modeGroup());
    layout->addWidget(confirmGroup());
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 2));

    // Insert needs no lookup; the number is assigned when the bulletin is stored.
    onModeButton(bitIncluir, [this] {
        AbreModo(QStringLiteral("i"));
        txtareabrg->setFocus(Qt::OtherFocusReason);
    });
    // Change, consult and delete open their mode first and then ask for the bulletin to show.
    onModeButton(bitAlterar, [this] {
        AbreModo(QStringLiteral("a"));
        CarregaBoletim();
    });
    onModeButton(bitConsultar, [this] {
        AbreModo(QStringLiteral("c"));
        CarregaBoletim();
    });
    onModeButton(bitExcluir, [this] {
        AbreModo(QStringLiteral("e"));
        CarregaBoletim();
    });
    // After the family's Finalizar, which empties the fields and closes the mode.
    connect(bitFinalizar, &QPushButton::clicked, this, [this] { bitIncluir->setFocus(Qt::OtherFocusReason); });
    // Any index change resets the register code to "0", so a code typed for one category never
    // carries over to another.
    connect(txtcatbole, &QComboBox::currentIndexChanged, this, &TfrmBorrifacao::txtcatboleChange);
    // Enter moves on, and leaving the field triggers the register check in focusLost.
    connect(edtCodCategoria, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    onFocusIn(edtCodCategoria, [this] { vetra::ui::showText(memPrincipal, QStringLiteral("Digite ....")); });
    // Every field's focus-out goes through focusLost, whose guard stops re-entry while a check is
    // running.
    for (QWidget *w : std::initializer_list<QWidget *>{txtareabrg, txtdatborr, txtagesani, txtnumsupe, edtCodCategoria,
                                                      txtsemepid, txtcatbole, txtnumsitu})
        onFocusOut(w, [this, w] { focusLost(w); });

    setFocusMove(vetra::ui::FocusMove::NavegaCampos);
    const vetra::framework::Session &s = vetra::framework::session();
    // The two status panels show the operator number and description from the session.
    setStatusPanel(0, QStringLiteral("Número : ") + s.vNumIdtoOper);
    setStatusPanel(1, s.vDesOper);
    vetra::ui::showText(memPrincipal, welcome);
    // Clearing also hides the category code until a register category is chosen.
    LimpaCampos();
    FechaModo();
}

TfrmBorrifacao::~TfrmBorrifacao() = default;

void TfrmBorrifacao::LimpaCampos()
{
    // The look-up and date edits are QLineEdits, so they are cleared the same way.
    for (QLineEdit *e : {txtnumbole, txtareabrg, static_cast<QLineEdit *>(txtdesabrg), static_cast<QLineEdit *>(txtdatborr),
                         txtagesani, static_cast<QLineEdit *>(txtdesage), txtsemepid, edtCodCategoria, txtnumsupe,
                         static_cast<QLineEdit *>(txtdessupe)})
        e->clear();
    const vetra::ui::QuietList quiet(txtcatbole);
    txtcatbole->setCurrentIndex(-1);
    txtnumsitu->setCurrentIndex(-1);
    // Hidden, the code is stored as "0" by typedHeader.
    lblCodCategoria->hide();
    edtCodCategoria->hide();
}

QString TfrmBorrifacao::categoryCode() const
{
    // Maps the shown category name to the stored code, such as "AM".
    return vetra::spraying::categoryCode(txtcatbole->currentText());
}

// Cancel returns with the fields empty but the mode still open.
void TfrmBorrifacao::CarregaBoletim()
{
    LimpaCampos();
    const std::optional<QString> typed =
        vetra::ui::inputQuery(this, QStringLiteral("Boletim de Borrifação"), QStringLiteral("Nº do boletim"));
    if (!typed)
        return;
    showBulletin(vetra::ui::toInt(*typed));
}

void TfrmBorrifacao::readRowAgain()
{
    // The number is taken before LimpaCampos empties txtnumbole.
    const int number = vetra::ui::toInt(txtnumbole);
    LimpaCampos();
    showBulletin(number);
    // Only change mode gets focus back, and only when showBulletin left the mode open.
    if (vModo() == QLatin1String("a") && txtareabrg->isEnabled())
        txtareabrg->setFocus(Qt::OtherFocusReason);
}

void TfrmBorrifacao::showBulletin(int number)
{
    // Both callers clear the fields first, so anything showBulletin does not set stays empty.
    const BulletinKey key{number, operation(), district()};
    vetra::db::AsRead asRead;
    const std::optional<OlderHeader> h = vetra::spraying::readOlderHeader(m_db, key, &asRead);
    // The read state is kept and handed back to updateOlderHeader and deleteBulletin through
    // shownAsRead().
    setShownAsRead(asRead);
    if (!h) {
        info(QStringLiteral("Boletim não cadastrado"));
        // With no bulletin the mode closes, so OK cannot act on empty fields.
        FechaModo();
        return;
    }
    vetra::ui::showText(txtnumbole, QString::number(key.numbole));
    vetra::ui::showText(txtareabrg, QString::number(h->area));
    txtdesabrg->SearchByReturnField();
    // The date is set without going through txtdatborrExit; the week shown is the stored one.
    txtdatborr->setDate(h->sprayingDate);
    vetra::ui::showText(txtagesani, QString::number(h->agent));
    txtdesage->SearchByReturnField();
    vetra::ui::showText(txtsemepid, h->week);
    vetra::ui::showText(txtnumsupe, QString::number(h->supervisor));
    txtdessupe->SearchByReturnField();
    // A situation outside the combo's range shows none, and ValidaCampos then refuses it.
    txtnumsitu->setCurrentIndex(h->situation >= 0 && h->situation < txtnumsitu->count() ? h->situation : -1);
    {
        // The category is set inside QuietList, and the code edit is filled only after this block,
        // so the stored code stands whatever txtcatboleChange may write.
        const vetra::ui::QuietList quiet(txtcatbole);
        // An unknown stored category leaves the combo at -1 from LimpaCampos.
        const int index = vetra::spraying::olderCategoryIndex(h->category);
        if (index >= 0)
            txtcatbole->setCurrentIndex(index);
        if (const CategoryLook *c = registerCategory(categoryCode())) {
            lblCodCategoria->setText(QString::fromUtf8(c->label));
        }
    }
    vetra::ui::showText(edtCodCategoria, h->registerCode.trimmed());
    // A stored "0" or blank code hides the field, while "125" shows it; the label text is set
    // above only for categories in registerCategories.
    const bool shown = h->registerCode.trimmed() != QLatin1String("0") && !h->registerCode.trimmed().isEmpty();
    edtCodCategoria->setVisible(shown);
    lblCodCategoria->setVisible(shown);
    // This applies in every mode, consult included: the header stays shown, but the closed mode
    // allows no change or delete.
    if (vetra::spraying::hasSprayedHouses(m_db, key)) {
        info(QStringLiteral("Não é possível alterar ou excluir os dados, existem sequências com este boletim"));
        FechaModo();
    }
}

bool TfrmBorrifacao::ValidaCampos()
{
    // Each refusal goes through refuse with the field to blame; the checks run top to bottom and
    // stop at the first failure.
    const auto fail = [this](const QString &message, QWidget *field) { return refuse(field, message); };
    if (txtareabrg->text().trimmed().isEmpty())
        return fail(QStringLiteral("Área de abrangência inválida"), txtareabrg);
    if (txtdatborr->isBlank())
        return fail(QStringLiteral("Data da borrifação inválida"), txtdatborr);
    if (txtagesani->text().trimmed().isEmpty())
        return fail(QStringLiteral("Agente sanitário inválido"), txtagesani);
    // The week is the date's: the date is what is typed again. Stored, it is worked out again from
    // the date stored, which may have changed since it was left (a date of no week keeps the former
    // one on leaving, and one left while the server was gone got none).
    const bool storing = vModo() == QLatin1String("i") || vModo() == QLatin1String("a");
    // In insert and change the week is looked up again from the date; when no week is found it is
    // cleared, so the check below refuses.
    if (storing && !findWeek())
        txtsemepid->clear();
    if (txtsemepid->text().trimmed().isEmpty())
        return fail(QStringLiteral("Semana epidemiológica inválida"), txtdatborr);
    if (txtcatbole->currentText().isEmpty())
        return fail(QStringLiteral("Categoria inválida"), txtcatbole);
    if (txtnumsupe->text().trimmed().isEmpty())
        return fail(QStringLiteral("Número do supervisor inválido"), txtnumsupe);
    if (txtnumsitu->currentIndex() < 0)
        return fail(QStringLiteral("Situação inválida"), txtnumsitu);
    return true;
}

// Checked by OK in every mode, ahead of the mode's own checks.
bool TfrmBorrifacao::categoryCodeGiven()
{
    // Only a shown, blank code is refused; a "0" passes here.
    if (edtCodCategoria->isVisible() && edtCodCategoria->text().trimmed().isEmpty()) {
        return refuse(edtCodCategoria,
                      QStringLiteral("Falta preecher o cáodigo do \"") + txtcatbole->currentText() + QStringLiteral("\" !"));
    }
    return true;
}

void TfrmBorrifacao::ConsultaRegistro()
{
    // Consult stores nothing, so the category code check is all it does.
    categoryCodeGiven();
}

OlderHeader TfrmBorrifacao::typedHeader() const
{
    OlderHeader h;
    h.area = vetra::ui::toInt(txtareabrg);
    h.sprayingDate = txtdatborr->date();
    h.agent = vetra::ui::toInt(txtagesani);
    h.week = txtsemepid->text();
    h.category = vetra::spraying::categoryCode(txtcatbole->currentText());
    h.supervisor = vetra::ui::toInt(txtnumsupe);
    // The combo index is the situation number; the validation has already made sure it is not -1.
    h.situation = txtnumsitu->currentIndex();
    // A hidden code always becomes "0", whatever the edit still holds.
    h.registerCode = edtCodCategoria->isVisible() ? edtCodCategoria->text().trimmed() : QStringLiteral("0");
    return h;
}

void TfrmBorrifacao::IncluiRegistro()
{
    // The category code check comes first, then the field checks; either failing keeps the mode
    // open for correction.
    if (!categoryCodeGiven() || !ValidaCampos())
        return;
    const OlderHeader header = typedHeader();
    // Number 0 is a draft; insertOlderHeader returns the number actually given, and that number is
    // shown to the user.
    const BulletinKey draft{0, operation(), district()};
    const int number = vetra::spraying::insertOlderHeader(m_db, draft, header, vetra::framework::session().vCdauxsan2,
                                                          QDate::currentDate());
    info(QStringLiteral("BOLETIM Nº ") + QString::number(number));

    vetra::spraying::OlderBulletinForHouses houses;
    houses.key = {number, operation(), district()};
    houses.category = header.category;
    houses.situation = QString::number(header.situation);
    // A shown but empty code is already refused by categoryCodeGiven, so in practice "0" comes
    // only from typedHeader.
    houses.registerCode = header.registerCode.isEmpty() ? QStringLiteral("0") : header.registerCode;
    // The mode ends with the insert: a second OK would store the same bulletin again.
    LimpaCampos();
    FechaModo();
    // The bulletin is stored even if the sequence screen cannot open; only a warning follows.
    if (!vetra::framework::screens().open(QStringLiteral("TfrmBorrifSequencia"), this,
                                          [houses](QWidget *screen) { vetra::framework::handOver(screen, houses); }))
        vetra::ui::messages().warning(QStringLiteral("Formulário não disponível."), this);
}

void TfrmBorrifacao::AlteraRegistro()
{
    if (!categoryCodeGiven() || !ValidaCampos())
        return;
    OlderHeader header = typedHeader();
    // Same "0" rule as on insert, so a blank code is never stored.
    if (header.registerCode.isEmpty())
        header.registerCode = QStringLiteral("0");
    const BulletinKey key{vetra::ui::toInt(txtnumbole), operation(), district()};
    vetra::spraying::updateOlderHeader(m_db, key, header, vetra::framework::session().vCdauxsan2, QDate::currentDate(),
                                       shownAsRead());
    LimpaCampos();
    info(QStringLiteral("Boletim alterado com sucesso"));
}

void TfrmBorrifacao::ExcluiRegistro()
{
    // Delete also runs the field checks, but without the week lookup, because it is not a storing
    // mode.
    if (!categoryCodeGiven() || !ValidaCampos())
        return;
    // Declining keeps the fields and the mode as they are.
    if (!vetra::ui::messages().confirm(QStringLiteral("Deseja excluir o boletim selecionado"), this))
        return;
    const BulletinKey key{vetra::ui::toInt(txtnumbole), operation(), district()};
    vetra::spraying::deleteBulletin(m_db, key, shownAsRead());
    LimpaCampos();
    info(QStringLiteral("Boletim excluído com sucesso"));
}

void TfrmBorrifacao::txtcatboleChange()
{
    // Reset on every change: a register category starts from "0" and any other stores "0" through
    // typedHeader.
    vetra::ui::showText(edtCodCategoria, QStringLiteral("0"));
    const QString code = categoryCode();
    // For "AM", for example, the label becomes "Código do Amostral :" and the memo shows its hint.
    if (const CategoryLook *c = registerCategory(code)) {
        lblCodCategoria->setText(QString::fromUtf8(c->label));
        lblCodCategoria->show();
        edtCodCategoria->show();
        vetra::ui::showText(memPrincipal, QString::fromUtf8(c->hint));
    } else {
        lblCodCategoria->clear();
        lblCodCategoria->hide();
        edtCodCategoria->hide();
        // Categories with no register show their code in the memo and hide the code row.
        vetra::ui::showText(memPrincipal, code);
    }
}

void TfrmBorrifacao::edtCodCategoriaExit()
{
    const QString typed = edtCodCategoria->text().trimmed();
    // A blank, disabled or hidden code is left to the OK checks.
    if (typed.isEmpty() || !edtCodCategoria->isEnabled() || !edtCodCategoria->isVisible())
        return;
    // A message comes back only when no register row matches this category, code, district and
    // operation.
    if (const std::optional<QString> missing = vetra::spraying::missingRegisterMessage(
            m_db, categoryCode(), vetra::ui::toInt(typed), district(), operation())) {
        refuse(edtCodCategoria, *missing);
    }
}

void TfrmBorrifacao::txtdatborrExit()
{
    // A blank date is left to ValidaCampos.
    if (txtdatborr->isBlank())
        return;
    // A conversion error from the date is dropped here, so the week keeps whatever it showed
    // before.
    try {
        findWeek();
    } catch (const vetra::ui::ConversionError &) {
    }
}

bool TfrmBorrifacao::findWeek()
{
    // The week is looked up in the database for the date shown.
    const std::optional<QString> week = vetra::spraying::weekLabelOf(m_db, txtdatborr->date());
    // With no week found, the field keeps its former text, and the false return lets ValidaCampos
    // clear it.
    if (week)
        vetra::ui::showText(txtsemepid, *week);
    return week.has_value();
}

void TfrmBorrifacao::focusLost(QWidget *field)
{
    // Whatever the reason the focus goes (a box coming up too); a look-up's own moves are no leaving.
    if (m_checkingCode)
        return;
    // The guard is set back to false when the method returns, whichever branch ran.
    const QScopedValueRollback<bool> busy(m_checkingCode, true);
    // The memo keeps its text only when the category code is left.
    if (field != edtCodCategoria)
        memPrincipal->clear();
    // Names are looked up only for codes that are not blank; a blank code leaves the name as it
    // was.
    if (field == txtareabrg && !txtareabrg->text().trimmed().isEmpty())
        txtdesabrg->SearchByReturnField();
    else if (field == txtagesani && !txtagesani->text().trimmed().isEmpty())
        txtdesage->SearchByReturnField();
    else if (field == txtnumsupe && !txtnumsupe->text().trimmed().isEmpty())
        txtdessupe->SearchByReturnField();
    else if (field == txtdatborr)
        txtdatborrExit();
    else if (field == edtCodCategoria)
        edtCodCategoriaExit();
}
