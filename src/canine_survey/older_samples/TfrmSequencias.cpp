/*
 * Runs the older sample screen, a mode-button form where the samples of a bulletin are included,
 * changed, consulted or deleted. buildLayout makes the previous-sample, household, not-worked,
 * centre and result groups and gives their widgets this screen's names. The groups share m_inExit
 * with the code's exit, so only one exit runs at a time. receive takes the bulletin handed over,
 * firstShown fills the status bar and decides whether results are typed, and leaving the sample
 * code reads the sample and enables or disables groups by mode and rights. OK checks the street
 * and the previous sample and then runs the mode's statement; the include, change and delete
 * statements here each call ValidaCampos before writing.
 */
#include "canine_survey/older_samples/TfrmSequencias.h"

#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/samples/SampleCode.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::ExitLatch;
using vetra::canine_survey::OlderSamples;
using vetra::canine_survey::SampleCode;
using vetra::canine_survey::SampleScreen;
using vetra::framework::FormBuilder;
using vetra::framework::ModeButtonScreen;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

// ValidaCampos compares this with the session's vRegional, so the two texts must match exactly,
// spacing included.
const QString centralRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
const QString nonConformingCode = QStringLiteral("Código de amostra fora de conformidade");
const QString sqlFailure = QStringLiteral("Erro na Execução do Comando SQL");

// The group names, the button names and the four modes for the family; the letters i, a, c and e
// are the mode values that modeOpened and txtCodAmostraExit test.
ModeButtonScreen::GroupedDecl look()
{
    // The caption is passed twice, as the button's text and as the mode's shown text; okEditing
    // compares OK's text with the same "&Incluir" and "&Alterar" captions, so these must stay in
    // step.
    const auto mode = [](const char *name, const char *caption, const char *letter) {
        const QString shown = QString::fromLatin1(caption);
        return ModeButtonScreen::ModeDecl{{QString::fromLatin1(name), shown}, QString::fromLatin1(letter), shown};
    };
    ModeButtonScreen::GroupedDecl d;
    d.modeGroup = QStringLiteral("GroupBox1");
    d.dataGroup = QStringLiteral("GroupBox3");
    d.confirmGroup = QStringLiteral("GroupBox6");
    d.modes = {mode("btnIncluir", "&Incluir", "i"), mode("btnAlterar", "&Alterar", "a"),
               mode("btnConsultar", "&Consultar", "c"), mode("btnExcluir", "&Excluir", "e")};
    d.sair.name = QStringLiteral("btnSair");
    d.ok = {QStringLiteral("btnOk"), QStringLiteral("&OK")};
    d.cancelar.name = QStringLiteral("btnCancelar");
    d.finalizar.name = QStringLiteral("btnFinalizar");
    return d;
}

} // namespace

TfrmSequencias::TfrmSequencias(QWidget *parent)
    : ModeButtonScreen(formNumber, QStringLiteral("030 - Inquérito Canino - Sequências de Coleta"), look(), parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmSequencias"));
    setProperty("Tag", formNumber);

    // Without a bulletin handed over, new samples go to the session's inquiry and district.
    m_bulletin.bulletin = {session().vNumInca2.trimmed().toInt(), session().vNridedis2.trimmed().toInt(), 0};
    // buildLayout must run before declareKeys and HabilitaBotoes, because both use the widgets it
    // creates and names.
    buildLayout();
    declareKeys();

    // The group's rights on the form gate the modes.
    HabilitaBotoes();
    FechaModo();
    // The code field stays disabled until a mode is opened: modeOpened enables it for every mode
    // except insert, and there startInsert enables it only when the proposal is declined.
    txtCodAmostra->setEnabled(false);
    resize(760, 445);
}

TfrmSequencias::~TfrmSequencias() = default;

void TfrmSequencias::readRowAgain()
{
    // An empty code does nothing. Otherwise the field is enabled again, because a successful read
    // in the exit disables it, and the exit reads and shows the row once more.
    if (txtCodAmostra->text().trimmed().isEmpty())
        return;
    txtCodAmostra->setEnabled(true);
    txtCodAmostraExit();
}

void TfrmSequencias::buildLayout()
{
    // The family's groups and buttons under this screen's names.
    GroupBox1 = static_cast<QGroupBox *>(modeGroup());
    GroupBox3 = static_cast<QGroupBox *>(dataGroup());
    GroupBox6 = static_cast<QGroupBox *>(confirmGroup());
    btnIncluir = bitIncluir;
    btnAlterar = bitAlterar;
    btnConsultar = bitConsultar;
    btnExcluir = bitExcluir;
    btnSair = bitSair;
    btnOk = bitAtualizar;
    btnCancelar = bitCancelar;
    btnFinalizar = bitFinalizar;

    // Each previous row that this group reads is passed to the household group. The lambda uses
    // m_household, which is made a few lines below, so the group must not call it before
    // buildLayout ends.
    GroupBox4 = new vetra::canine_survey::OlderPreviousSample(
        m_db, [this](vetra::db::Query &row) { m_household->showPrevious(row); }, m_inExit, this);
    txtCodAmostDuv = GroupBox4->txtCodAmostDuv;
    dblInquerito = GroupBox4->dblInquerito;

    txtBoletim = makeField<QLineEdit>(QStringLiteral("txtBoletim"));
    txtBoletim->setReadOnly(true);
    txtCodAmostra = makeField<QLineEdit>(QStringLiteral("txtCodAmostra"));
    txtCodAmostra->setValidator(new vetra::framework::UpperCaseValidator(txtCodAmostra));
    // The household group gets the bulletin's area, whether OK is in an editing mode, and the
    // screen's focus move. All three are read when called, so they see a bulletin received after
    // construction.
    m_household = std::make_unique<vetra::canine_survey::OlderSampleHousehold>(
        m_db,
        vetra::canine_survey::OlderSampleHousehold::Host{this, [this] { return m_bulletin.area.value_or(QString()); },
                                                         [this] { return okEditing(); },
                                                         [this](bool next) { focusNextPrevChild(next); }},
        m_inExit);
    const vetra::canine_survey::OlderSampleHousehold &h = *m_household;
    txtsetor = h.setor;
    txtQuart = h.quadra;
    BitBtn2 = h.searchBlock;
    txtProprietario = h.proprietario;
    txtCodLograd = h.codLograd;
    txtseqlograd = h.seqLograd;
    txttipolograd = h.tipoLograd;
    txtdesclograd = h.descLograd;
    txtNum = h.numero;
    txtApto = h.apto;
    txtNomeCao = h.nomeCao;
    cbbSexo = h.sexo;
    m_notWorked = std::make_unique<vetra::canine_survey::OlderSampleNotWorked>(this);
    txtmotivrecc = m_notWorked->txtmotivrecc;
    txtOutEspec = m_notWorked->txtOutEspec;
    m_centre = std::make_unique<vetra::canine_survey::OlderSampleCentreFields>(this);
    dbcDistrito = m_centre->dbcDistrito;
    dbcCategoria = m_centre->dbcCategoria;

    // Six columns: the pairs of a row side by side.
    FormBuilder sample = FormBuilder::grid(GroupBox3);
    sample.row({{QStringLiteral("Boletim"), txtBoletim, 3}, {QStringLiteral("Código Amostra"), txtCodAmostra}});
    m_household->addRows(sample);
    m_notWorked->addRow(sample);
    m_centre->addRow(sample);
    lblCategoria = m_centre->lblCategoria;

    // The result group calls these lambdas whenever it fills its lists, so it always sees the
    // current code text and the material of the bulletin held at that moment.
    const auto code = [this] { return txtCodAmostra->text(); };
    const auto material = [this] { return m_bulletin.tipoMat.value_or(QString()); };
    const vetra::canine_survey::OlderSampleResults::Sample ofSample{code, material, [this] { return okEditing(); },
                                                                     txtCodAmostra};
    // Passing m_inExit to the result group means that while one exit runs, the latch in every
    // other exit returns at once.
    grbResultdo = new vetra::canine_survey::OlderSampleResults(m_db, ofSample, m_inExit, this);
    cbbMetodo = grbResultdo->cbbMetodo;
    mkeLote = grbResultdo->mkeLote;
    BitBtn3 = grbResultdo->BitBtn3;
    cbbResultado = grbResultdo->cbbResultado;
    cbbSegundaColeta = grbResultdo->cbbSegundaColeta;

    // The inquiry number and its description live in hidden fields: firstShown fills them from the
    // session, and ValidaCampos requires both to be filled.
    hiddenGroup = new QWidget(this);
    hiddenGroup->setObjectName(QStringLiteral("hiddenGroup"));
    txtNumInca = makeField<QLineEdit>(QStringLiteral("txtNumInca"), QStringLiteral("Inquérito"));
    txtDescInca = makeField<QLineEdit>(QStringLiteral("txtDescInca"), QStringLiteral("Descrição do inquérito"));
    FormBuilder::line(hiddenGroup).row({txtNumInca, txtDescInca});
    hiddenGroup->hide();

    auto *layout = new QVBoxLayout(this);
    for (QWidget *part : std::initializer_list<QWidget *>{GroupBox1, GroupBox4, GroupBox3, grbResultdo, GroupBox6, hiddenGroup})
        layout->addWidget(part);
    // The status bar has two panels: firstShown puts the inquiry in panel 0 and the regional in
    // panel 1.
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    // The modes come first, then the groups in the order they are filled and the confirmation.
    FormBuilder::tabOrder({GroupBox1, GroupBox4, GroupBox3, grbResultdo, GroupBox6});

    // OK checks the street and the previous sample before the family's mode statements; Sair
    // takes the colours away first; Cancelar shows the bulletin again.
    disconnect(btnOk, &QPushButton::clicked, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSequencias::btnOkClick);
    disconnect(btnSair, &QPushButton::clicked, this, nullptr);
    connect(btnSair, &QPushButton::clicked, this, [this] { closeUnmarked(false); });
    // When no bulletin was received, numBoletim is empty, so Cancelar leaves the bulletin field
    // empty.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { vetra::ui::showText(txtBoletim, numBoletim()); });
}

void TfrmSequencias::declareKeys()
{
    // The code refuses a zero as its third character.
    onKeyPress(txtCodAmostra, [this](const QKeyEvent *key) {
        // Returning true drops the key. A "0" typed at index 2 with nothing selected is dropped:
        // after typing "3B", a "0" is refused. Index 2 is where the bulletin number begins, as
        // txtCodAmostraExit checks with mid(2).
        return key->text() == QLatin1String("0") && txtCodAmostra->cursorPosition() == 2
               && !txtCodAmostra->hasSelectedText();
    });
    // The length cap is set again each time the field gets focus: a bulletin of "45" allows 4
    // characters, the district digit, the letter and "45".
    onFocusIn(txtCodAmostra, [this] { txtCodAmostra->setMaxLength(int(txtBoletim->text().size()) + 2); });
    // Each exit decides itself where the focus goes.
    onLeave(txtCodAmostra, [this] { txtCodAmostraExit(); return true; });
    // Enter moves the focus on as Tab does, so leaving the code by Enter also runs its exit.
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmSequencias::receive(const vetra::canine_survey::OlderSampleBulletin &bulletin)
{
    // The received bulletin replaces the session default set in the constructor, and completeFrom
    // adds to it from the database.
    m_bulletin = bulletin;
    m_hasBulletin = true;
    m_bulletin.completeFrom(m_db);
}

QString TfrmSequencias::numBoletim() const
{
    // Without a received bulletin the number is empty, even though m_bulletin already holds the
    // session's inquiry and district.
    return m_hasBulletin ? QString::number(m_bulletin.bulletin.numboletim) : QString();
}

bool TfrmSequencias::okEditing() const
{
    // Whether a sample is being edited is read from OK's caption, so this depends on the mode
    // captions declared in look().
    return btnOk->text() == QLatin1String("&Incluir") || btnOk->text() == QLatin1String("&Alterar");
}

void TfrmSequencias::closeUnmarked(bool bulletinDone)
{
    // accept ends the modal run as accepted and reports the bulletin as done; close leaves without
    // that result.
    GroupBox4->setAsked(false);
    m_notWorked->setAsked(false);
    if (bulletinDone)
        accept();
    else
        close();
}

void TfrmSequencias::firstShown()
{
    const vetra::framework::Session &s = session();
    GroupBox4->fillInquiries();
    // For example, inquiry "12" with description "X" shows "Inquérito Canino Nº12:X", with no
    // space after the number or the colon.
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + s.vNumInca2 + QStringLiteral(":") + s.vDescInca2);
    setStatusPanel(1, s.vRegional);
    vetra::ui::showText(txtNumInca, s.vNumInca2);
    vetra::ui::showText(txtDescInca, s.vDescInca2);
    vetra::ui::showText(txtBoletim, numBoletim());

    // The bulletin alone decides whether the not-worked and previous-sample groups are marked as
    // asked; closeUnmarked removes both marks.
    if (m_bulletin.notWorked())
        m_notWorked->setAsked(true);
    if (m_bulletin.asksPreviousSample())
        GroupBox4->setAsked(true);
    // A session district of exactly "0" after trimming hides the category field.
    if (s.vNridedis.trimmed() == QLatin1String("0"))
        m_centre->hideCategory();

    bool typesResults = false;
    try {
        // The district is the first space-separated word of the regional, so a regional such as
        // "5000 - X" is read as 5000.
        typesResults =
            OlderSamples::districtTypesResults(m_db, vetra::ui::toInt(s.vRegional.section(QLatin1Char(' '), 0, 0)));
    } catch (const std::exception &) {
        // This step's failures leave the result group hidden; the server's go on to its box.
        vetra::db::rethrowDatabaseError();
    }
    // When the district types results, the tab order is set again, the result group is shown and
    // the screen grows to 555; otherwise the result group is hidden and the height goes back to
    // 445.
    if (typesResults) {
        FormBuilder::tabOrder({GroupBox1, GroupBox4, GroupBox3, grbResultdo, GroupBox6});
        GroupBox3->show();
        grbResultdo->show();
        resize(width(), 555);
    } else {
        grbResultdo->hide();
        resize(width(), 445);
    }
}

void TfrmSequencias::closeEvent(QCloseEvent *event)
{
    // The result group is enabled again on every close, whatever an exit left it as.
    grbResultdo->setEnabled(true);
    ModeButtonScreen::closeEvent(event);
}

// Modes

void TfrmSequencias::modeOpened(const QString &mode)
{
    // Insert goes to startInsert. Every other mode disables the bulletin field and opens with the
    // code field enabled and focused.
    if (mode == QLatin1String("i")) {
        startInsert();
        return;
    }
    txtBoletim->setEnabled(false);
    txtCodAmostra->setEnabled(true);
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::LimpaCampos()
{
    // Clears every group. It also enables the code field and the data group again, which a refused
    // change or a confirmed result may have disabled. txtBoletim is cleared as well, so a caller
    // that stays in insert mode must show the bulletin number again.
    txtCodAmostra->setEnabled(true);
    txtBoletim->clear();
    txtCodAmostra->clear();
    m_notWorked->clear();
    m_centre->clear();
    m_household->clear();
    GroupBox4->clear();
    grbResultdo->clear();
    GroupBox3->setEnabled(true);
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::startInsert()
{
    // When no bulletin number is shown, 'A' is the letter proposed.
    QChar letter = QLatin1Char('A');
    if (!txtBoletim->text().isEmpty()) {
        const BulletinKey key{m_bulletin.bulletin.numinca, session().vNridedis.trimmed().toInt(),
                              vetra::ui::toInt(txtBoletim)};
        // With a bulletin number shown, the last code is looked up by the bulletin's inquiry, the
        // session's district and the shown number, and the letter after it is proposed.
        const QString last = SampleCode::lastCode(m_db, key);
        // After the last letter (or an odd one) the proposal stays where it was.
        letter = SampleCode::nextLetter(last, SampleScreen::Older).value_or(SampleCode::letterOf(last));
    }
    if (GroupBox4->isEnabled())
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
    txtsetor->setEnabled(true);
    txtsetor->setFocus(Qt::OtherFocusReason);

    // Yes proposes a code and leaves the code field as it was; No enables the field for typing and
    // puts the focus on the sector.
    const bool proposed = messages().confirm(QStringLiteral("Deseja Cadastrar o Início da Sequência"), this);
    if (!proposed)
        txtCodAmostra->setEnabled(true);
    vetra::ui::showText(txtBoletim, numBoletim());
    if (!proposed) {
        txtsetor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The proposed code is the first digit of the session district, then the letter, then the
    // bulletin number: "3", 'B' and "45" give "3B45".
    vetra::ui::showText(txtCodAmostra, session().vNridedis2.left(1) + letter + numBoletim());
    (m_bulletin.asksPreviousSample() ? txtCodAmostDuv : txtsetor)->setFocus(Qt::OtherFocusReason);
}

// Leaving the sample code

void TfrmSequencias::txtCodAmostraExit()
{
    // Only the outermost exit runs: if another exit holds m_inExit, this one returns without doing
    // anything.
    const ExitLatch latch(m_inExit);
    if (!latch)
        return;
    const vetra::framework::Session &s = session();
    const QString code = txtCodAmostra->text().trimmed();
    const bool liberador = !s.vNomeLiberador.isEmpty();
    const QString mode = vModo();
    bool changeRefused = false;

    // Rights are checked only in the delete, insert and change modes; in consult mode an existing
    // code goes straight to the format check.
    if (!code.isEmpty() && (mode == QLatin1String("e") || mode == QLatin1String("i") || mode == QLatin1String("a"))) {
        const vetra::canine_survey::OlderSampleCode found =
            OlderSamples::codeInBulletins(m_db, code, s.vNumInca.trimmed().toInt());
        if (mode == QLatin1String("e")) {
            // A code found in a bulletin can be deleted only when a liberador name is set in the
            // session; otherwise OK is disabled and the exit stops before reading the sample.
            if (found.count > 0 && !liberador) {
                messages().info(QStringLiteral("Este registro não pode ser excluído!"), this);
                btnOk->setEnabled(false);
                return;
            }
        } else if (found.count > 0 && !liberador && found.sentToLab) {
            messages().info(QStringLiteral("Esta amostra não pode ser alterada!"), this);
            for (QWidget *w : std::initializer_list<QWidget *>{GroupBox4, GroupBox3, btnOk})
                w->setEnabled(false);
            changeRefused = true;
        } else {
            btnOk->setEnabled(true);
            GroupBox3->setEnabled(true);
            // The previous-sample group is enabled according to the category of the bulletin the
            // code was found in.
            GroupBox4->setEnabled(vetra::canine_survey::OlderSampleBulletin::asksPreviousSample(found.catBoletim));
        }
    }

    if (!code.isEmpty()) {
        const QString bulletin = txtBoletim->text();
        // The code must have a valid letter at index 1, start with the first digit of the session
        // district, and carry the shown bulletin number from index 2. With bulletin "45" and
        // district "3", "3B45" passes and "4B45" is refused.
        if (!SampleCode::isLetter(SampleCode::letterOf(code), SampleScreen::Older) || code.left(1) != s.vNridedis2.left(1)
            || code.mid(2, bulletin.size()) != bulletin) {
            refuse(txtCodAmostra, nonConformingCode, Refusal::Warning);
            return;
        }

        // Once a code passes the format check it cannot be retyped; LimpaCampos or readRowAgain
        // enable the field again.
        txtCodAmostra->setEnabled(false);
        vetra::db::Query row(m_db);
        OlderSamples::openSample(row, code, s.vNumInca3.trimmed().toInt());
        const bool inserting = mode == QLatin1String("i");
        // In any mode except insert, a found row is read and shown. A found row in insert mode, or
        // a missing row in other modes, clears the form and asks for the code again. A missing row
        // in insert mode is a new sample and is left as typed.
        if (!row.isEmpty() && !inserting) {
            if (!changeRefused)
                btnOk->setEnabled(true);
            // A confirmed result locks the sample against delete and change for every profile
            // except "SUP".
            if (row.field(QStringLiteral("confamostra")).asString().trimmed() == QLatin1String("OK")
                && s.vCdatisan2.trimmed() != QLatin1String("SUP")) {
                messages().warning(QStringLiteral("Resultado da Amostra Confirmada - Não será possível excluir ou "
                                                  "alterar o registro"),
                                   this);
                for (QWidget *w : std::initializer_list<QWidget *>{GroupBox3, GroupBox4, btnOk})
                    w->setEnabled(false);
            }
            // sampleAsRead uses the shown code and the row as read, so that a later change or
            // delete can tell whether the row changed in the meantime.
            m_shownCode = code;
            setShownAsRead(vetra::db::AsRead::fromCurrentRow(row, row.fieldNames()));
            showSample(row);
        } else if (!row.isEmpty() || !inserting) {
            if (inserting) {
                messages().info(QStringLiteral("Amostra já Cadastrado na Base de Dados"), this);
            } else {
                dblInquerito->setCurrentIndex(-1);
                messages().info(QStringLiteral("Amostra não Cadastrado na Base de Dados"), this);
            }
            LimpaCampos();
            if (inserting)
                vetra::ui::showText(txtBoletim, numBoletim());
            txtCodAmostra->setEnabled(true);
            vetra::ui::focusField(txtCodAmostra);
        }
    }
    // The method lists are refilled on every path that passes the latch, except the delete refusal
    // and a malformed code, which both return earlier.
    grbResultdo->fillMethods();
}

void TfrmSequencias::showSample(vetra::db::Query &row)
{
    m_centre->show(row);
    const auto text = [&row](const char *column) { return row.field(QString::fromLatin1(column)).asString().trimmed(); };
    vetra::ui::showText(txtBoletim, text("numboletim"));
    vetra::ui::showText(txtCodAmostra, text("codamostra"));
    vetra::ui::showText(txtsetor, text("nrsetctm"));
    m_household->show(row);
    m_notWorked->show(row);
    // Any value other than "M" selects index 1.
    cbbSexo->setCurrentIndex(row.field(QStringLiteral("CaoSexo")).asString().trimmed() == QLatin1String("M") ? 0 : 1);
    GroupBox4->showNamedBy(row);
}

// Checks and saves

bool TfrmSequencias::ValidaCampos()
{
    const vetra::framework::Session &s = session();
    vetra::ui::showText(txtDescInca, s.vDescInca);
    // refusal checks the typed values together with the code, the bulletin field, whether both
    // inquiry fields are filled, whether the session is in the central regional, and the
    // bulletin's situation and category. It returns nothing when every check passes.
    const auto refused = OlderSamples::refusal(
        typed(true), {txtCodAmostra->text().trimmed(), txtBoletim->text(),
                      !txtNumInca->text().isEmpty() && !txtDescInca->text().isEmpty(), s.vRegional == centralRegional,
                      m_bulletin.sitBoletim.value_or(QString()), m_bulletin.catBoletim.value_or(QString())});
    if (!refused)
        return true;
    // By OlderSampleField.
    QWidget *const focus[] = {nullptr,       btnCancelar, txtCodAmostra, cbbSexo,    txtQuart,       txtProprietario,
                              txtdesclograd, txtNum,      txtNomeCao,    txtmotivrecc, txtCodAmostDuv};
    // m_refused tells btnOkClick that the mode statement refused, so the focus stays on the
    // refused field.
    m_refused = true;
    return refuse(focus[int(refused->field)], refused->message);
}

void TfrmSequencias::btnOkClick()
{
    // The street is checked first. The previous sample is checked only when the street is complete
    // and its group is enabled, and the first item found missing is reported.
    auto [field, missing] = m_household->missingStreet();
    if (missing.isEmpty() && GroupBox4->isEnabled())
        std::tie(field, missing) = GroupBox4->missing();
    if (!missing.isEmpty()) {
        refuse(field, missing);
        return;
    }
    m_refused = false;
    carryOutMode();
    // A refused check keeps the focus in its field.
    if (isVisible() && GroupBox4->isEnabled() && !m_refused)
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
}

// Only the centre fields use the insert flag; the other groups put in their typed values the same
// way for insert and change.
vetra::canine_survey::OlderSampleTyped TfrmSequencias::typed(bool insert) const
{
    vetra::canine_survey::OlderSampleTyped t;
    m_centre->typedInto(t, insert);
    m_household->typedInto(t);
    m_notWorked->typedInto(t);
    t.previous = GroupBox4->code();
    t.previousInquiry = GroupBox4->inquiry();
    return t;
}

void TfrmSequencias::IncluiRegistro()
{
    // The time comes from the server and is read before validation, so the saved time does not
    // depend on the workstation clock.
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    const QString code = txtCodAmostra->text().trimmed();
    // The code and bulletin number come from the fields, while the district and inquiry come from
    // the received bulletin, or from the session default when none was received.
    vetra::canine_survey::SampleColumns v{{QStringLiteral("codamostra"), code},
                                          {QStringLiteral("numboletim"), vetra::ui::toInt(txtBoletim)},
                                          {QStringLiteral("numdistrito"), m_bulletin.bulletin.numdistrito},
                                          {QStringLiteral("numinca"), m_bulletin.bulletin.numinca}};
    v += OlderSamples::columns(m_db, typed(true), session().vCdauxsan2, now, true);
    // A new sample always starts with Situacao "A".
    v.append({QStringLiteral("Situacao"), QStringLiteral("A")});

    try {
        OlderSamples::insert(m_db, v);
    } catch (const vetra::db::DbError &e) {
        // When the save fails, the mode and the typed values stay as they were, so OK can be tried
        // again.
        messages().info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), this);
        return;
    }

    // Yes is the default button; No closes the screen and reports the bulletin as done.
    if (!messages().confirm(QStringLiteral("Amostra cadastrada com sucesso, deseja continuar?"), this,
                            {}, QMessageBox::Yes)) {
        closeUnmarked(true);
        return;
    }
    // The next code takes the following letter, so "3B45" becomes "3C45". Sector, street and
    // household stay for the next sample; only the dog's name, the previous sample and the centre
    // fields are cleared.
    const QString next = code.left(1) + QChar(SampleCode::letterOf(code).unicode() + 1) + txtBoletim->text();
    vetra::ui::showText(txtCodAmostra, next);
    txtNomeCao->clear();
    GroupBox4->clear();
    m_centre->clear();
    txtQuart->setFocus(Qt::OtherFocusReason);
    // Reaching the letter O means the bulletin is full: after "3N45" the next code is "3O45", so
    // the form is cleared, the mode is closed and the screen is accepted.
    if (next == code.left(1) + QStringLiteral("O") + txtBoletim->text()) {
        messages().info(QStringLiteral("Amostras para o boletim completas"), this);
        LimpaCampos();
        FechaModo();
        closeUnmarked(true);
    }
}

vetra::db::AsRead TfrmSequencias::sampleAsRead() const
{
    // The as-read row is used only while the code still equals the shown one; a retyped code gets
    // an empty AsRead.
    return txtCodAmostra->text().trimmed() == m_shownCode ? shownAsRead() : vetra::db::AsRead();
}

void TfrmSequencias::AlteraRegistro()
{
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    try {
        // The change is keyed by the session's vNumInca3 and the received bulletin's district, and
        // passes the row as read.
        OlderSamples::alter(m_db, OlderSamples::columns(m_db, typed(false), session().vCdauxsan2, now, false),
                            txtCodAmostra->text().trimmed(), m_bulletin.bulletin.numdistrito,
                            session().vNumInca3.trimmed().toInt(), sampleAsRead());
        messages().info(QStringLiteral("Registro alterado com sucesso!"), this);
    } catch (const vetra::db::DbError &e) {
        messages().warning(vetra::db::saveFailureText(e, sqlFailure), this);
    }
    txtCodAmostra->setEnabled(false);
}

void TfrmSequencias::ExcluiRegistro()
{
    // ValidaCampos runs before the confirmation, so a refused sample is never offered for
    // deletion.
    if (!ValidaCampos() || !messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    // The canine cascade: the sample's exams and marks go with it, its collar goes back to the
    // team, and the deletion is logged, in one transaction.
    const BulletinKey key{session().vNumInca3.trimmed().toInt(), m_bulletin.bulletin.numdistrito,
                          vetra::ui::toInt(txtBoletim)};
    const auto outcome = vetra::canine_survey::SampleDeletion::deleteSample(
        m_db, key, txtCodAmostra->text().trimmed(), vetra::canine_survey::DeletionActor::fromSession(), sampleAsRead());
    if (!outcome.deleted) {
        // A row that changed since it was read warns and keeps the form as it is; any other
        // failure warns and then clears the form, as a successful delete does.
        messages().warning(outcome.rowChanged ? vetra::db::DbError::rowChangedText() : sqlFailure, this);
        if (outcome.rowChanged)
            return;
    }
    LimpaCampos();
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}
