/*
 * Drives a record screen through its modes. A mode button opens include, alter, delete or consult
 * ("i", "a", "e", "c"); the Ok button carries the open mode out through the member's record
 * methods; Cancelar clears the fields and Finalizar also closes the mode. Three constructors build
 * either two plain button rows or named group boxes whose enabled state follows the mode. After a
 * save refused because the row changed, the open mode's own button is reopened as a refresh.
 * Pressing it reads the row again by key, and the flag m_pressTaken keeps that same click from
 * reaching the mode's other handlers. A snapshot of the row shown by a key read lets writes made
 * in this program be shown again without losing what the user typed.
 */
#include "framework/ModeButtonScreen.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/FieldValue.h"
#include <QMetaProperty>

#include "framework/FormBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What a data field shows (its user property: a text, a choice, a date, a tick), to tell a field
// the user typed in from one the program filled.
QVariant shownValue(const QWidget *field)
{
    // A widget whose class declares no user property gives an empty QVariant.
    const QMetaProperty shown = field->metaObject()->userProperty();
    return shown.isValid() ? shown.read(field) : QVariant();
}

QList<QVariant> shownValues(const QList<QWidget *> &fields)
{
    // One value per field, in field order, so indices match m_fields.
    QList<QVariant> values;
    for (const QWidget *field : fields)
        values << shownValue(field);
    return values;
}

} // namespace

namespace vetra::framework {

namespace {

// Database alias of the main query created lazily by queZPDR().
const QString mainAlias = QStringLiteral("Vetra_ZPDR");
// Clashes in a row before the insert gives up: far more workstations than ever save at once.
constexpr int maxNumberingAttempts = 25;

} // namespace

ModeButtonScreen::ModeButtonScreen(int formNumber, const QString &caption, QWidget *parent)
    : ModeButtonScreen(formNumber, caption, StandardDecl{}, parent)
{
}

// Rights are read once here; HabilitaBotoes() enables the mode buttons from them.
ModeButtonScreen::ModeButtonScreen(int formNumber, const QString &caption, const StandardDecl &look, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_formNumber(formNumber)
    , m_rights(FormRights::forForm(formNumber))
{
    setWindowTitle(caption);

    const auto button = [this](const NamedButton &b) { return makeButton(b.name, b.caption); };
    bitIncluir = button(look.incluir);
    bitAlterar = button(look.alterar);
    bitExcluir = button(look.excluir);
    bitConsultar = button(look.consultar);
    bitAjuda = button(look.ajuda);
    // Hidden, not left out: the button still exists and keeps its place in the row.
    if (!look.ajudaShown)
        bitAjuda->hide();
    bitSair = button(look.sair);
    bitAtualizar = button(look.ok);
    bitCancelar = button(look.cancelar);
    bitFinalizar = button(look.finalizar);

    auto *layout = new QVBoxLayout(this);
    // Mode buttons on the left with Ajuda and Sair on the right, confirm buttons in a second row.
    // setFields() later inserts the fields widget at index 1 of this QVBoxLayout, between the two
    // rows.
    layout->addLayout(FormBuilder::buttonRow({bitIncluir, bitAlterar, bitExcluir, bitConsultar}, {bitAjuda, bitSair}));
    layout->addLayout(FormBuilder::buttonRow({}, {bitAtualizar, bitCancelar, bitFinalizar}));

    // Qt calls slots in connection order, so dispatchModeButton sets m_pressTaken before the click
    // handlers below test it.
    for (QPushButton *b : {bitIncluir, bitAlterar, bitExcluir, bitConsultar})
        connect(b, &QPushButton::clicked, this, [this, b] { dispatchModeButton(b); });
    connect(bitIncluir, &QPushButton::clicked, this, &ModeButtonScreen::bitIncluirClick);
    connect(bitAlterar, &QPushButton::clicked, this, &ModeButtonScreen::bitAlterarClick);
    connect(bitExcluir, &QPushButton::clicked, this, &ModeButtonScreen::bitExcluirClick);
    connect(bitConsultar, &QPushButton::clicked, this, &ModeButtonScreen::bitConsultarClick);
    // reject() ends in done(), which also closes the main query.
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitAtualizar, &QPushButton::clicked, this, &ModeButtonScreen::bitAtualizarClick);
    connect(bitCancelar, &QPushButton::clicked, this, &ModeButtonScreen::bitCancelarClick);
    connect(bitFinalizar, &QPushButton::clicked, this, &ModeButtonScreen::bitFinalizarClick);

    setFocusMove(vetra::ui::FocusMove::NavegaCampos);
}

ModeButtonScreen::ModeButtonScreen(int formNumber, const QString &caption, GroupedOrder order, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_formNumber(formNumber)
    , m_rights(FormRights::forForm(formNumber))
{
    setWindowTitle(caption);

    auto *dataGroup = new QGroupBox(this);
    dataGroup->setObjectName(QStringLiteral("grupo3"));
    m_dataGroup = dataGroup;
    auto *modeGroup = new QGroupBox(this);
    modeGroup->setObjectName(QStringLiteral("grupo1"));
    m_modeGroup = modeGroup;
    bitIncluir = makeButton(QStringLiteral("btnincluir"), QStringLiteral("&Incluir"));
    bitAlterar = makeButton(QStringLiteral("btnalterar"), QStringLiteral("&Alterar"));
    bitExcluir = makeButton(QStringLiteral("btnexcluir"), QStringLiteral("&Excluir"));
    bitConsultar = makeButton(QStringLiteral("btnconsultar"), QStringLiteral("&Consultar"));
    bitSair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    auto *modes = new QHBoxLayout(modeGroup);
    // The swap gives Incluir, Alterar, Consultar, Excluir, Sair instead of Incluir, Alterar,
    // Excluir, Consultar, Sair.
    const bool consultFirst = order == GroupedOrder::ConsultBeforeDelete;
    for (QPushButton *b : {bitIncluir, bitAlterar, consultFirst ? bitConsultar : bitExcluir,
                           consultFirst ? bitExcluir : bitConsultar, bitSair})
        modes->addWidget(b);
    // Before the member's own handlers, which it connects through onModeButton().
    for (QPushButton *b : {bitIncluir, bitAlterar, bitExcluir, bitConsultar})
        connect(b, &QPushButton::clicked, this, [this, b] { dispatchModeButton(b); });
    auto *confirmGroup = new QGroupBox(this);
    confirmGroup->setObjectName(QStringLiteral("grupo4"));
    m_confirmGroup = confirmGroup;
    bitAtualizar = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    bitCancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("Ca&ncelar"));
    bitFinalizar = makeButton(QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar"));
    auto *confirm = new QHBoxLayout(confirmGroup);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        confirm->addWidget(b);

    // The Ok caption AbreModo() shows per mode; m_idleOk, the caption Ok gets back in FechaModo().
    m_okCaptions = {{QStringLiteral("i"), QStringLiteral("&Incluir")},
                    {QStringLiteral("a"), QStringLiteral("&Alterar")},
                    {QStringLiteral("c"), QStringLiteral("&Consultar")},
                    {QStringLiteral("e"), QStringLiteral("&Excluir")}};
    m_idleOk = bitAtualizar->text();
    connectGrouped();
}

ModeButtonScreen::ModeButtonScreen(int formNumber, const QString &caption, const GroupedDecl &look, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_formNumber(formNumber)
    , m_rights(FormRights::forForm(formNumber))
{
    setWindowTitle(caption);
    const auto group = [this](const QString &name) {
        auto *g = new QGroupBox(this);
        g->setObjectName(name);
        return g;
    };
    const auto button = [this](const NamedButton &b) { return makeButton(b.name, b.caption); };
    m_dataGroup = group(look.dataGroup);
    m_modeGroup = group(look.modeGroup);
    // Start null so the first declared button of each mode fills its standard pointer and later
    // ones of the same mode leave it. Any mode other than "i", "a" or "e" is taken as consult.
    bitIncluir = bitAlterar = bitExcluir = bitConsultar = nullptr;
    auto *modes = new QHBoxLayout(m_modeGroup);
    for (const ModeDecl &m : look.modes) {
        QPushButton *b = button(m.button);
        modes->addWidget(b);
        // insert replaces, so a mode declared twice keeps the caption declared last.
        m_okCaptions.insert(m.mode, m.okCaption);
        connect(b, &QPushButton::clicked, this, [this, b] { dispatchModeButton(b); });
        // Connected after dispatchModeButton, so a click taken as a refresh opens no mode.
        connect(b, &QPushButton::clicked, this, [this, mode = m.mode] {
            if (!m_pressTaken)
                openDeclaredMode(mode);
        });
        QPushButton *&standard = m.mode == QLatin1String("i")   ? bitIncluir
                                 : m.mode == QLatin1String("a") ? bitAlterar
                                 : m.mode == QLatin1String("e") ? bitExcluir
                                                                : bitConsultar;
        if (!standard)
            standard = b;
    }
    // These get no handler here; groupButton() finds any of them by object name.
    for (const NamedButton &other : look.others)
        modes->addWidget(button(other));
    bitSair = button(look.sair);
    modes->addWidget(bitSair);
    m_confirmGroup = group(look.confirmGroup);
    bitAtualizar = button(look.ok);
    bitCancelar = button(look.cancelar);
    bitFinalizar = button(look.finalizar);
    auto *confirm = new QHBoxLayout(m_confirmGroup);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        confirm->addWidget(b);
    m_idleOk = look.ok.caption;
    m_sairStaysOpen = look.sairStaysOpen;
    connectGrouped();
}

void ModeButtonScreen::connectGrouped()
{
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitAtualizar, &QPushButton::clicked, this, &ModeButtonScreen::bitAtualizarClick);
    // Cancelar empties the fields but leaves the mode open; Finalizar empties them and closes the
    // mode, and FechaModo() withdraws any refresh offer itself.
    connect(bitCancelar, &QPushButton::clicked, this, [this] {
        withdrawRefresh();
        LimpaCampos();
    });
    connect(bitFinalizar, &QPushButton::clicked, this, [this] {
        LimpaCampos();
        FechaModo();
    });
}

void ModeButtonScreen::openDeclaredMode(const QString &mode)
{
    // modeOpened() runs only after the data and confirm groups are enabled.
    AbreModo(mode);
    modeOpened(mode);
}

QPushButton *ModeButtonScreen::groupButton(const QString &name) const
{
    // findChild searches all descendants, so buttons inside the groups are found too.
    return findChild<QPushButton *>(name);
}

ModeButtonScreen::~ModeButtonScreen() = default;

void ModeButtonScreen::AbreModo(const QString &mode)
{
    // The offer is withdrawn first, so the buttons it reopened get their saved states back before
    // the mode group closes.
    withdrawRefresh();
    m_vModo = mode;
    bitAtualizar->setText(m_okCaptions.value(mode));
    setModeGroupOpen(false);
    m_dataGroup->setEnabled(true);
    m_confirmGroup->setEnabled(true);
}

void ModeButtonScreen::FechaModo()
{
    withdrawRefresh();
    m_confirmGroup->setEnabled(false);
    m_dataGroup->setEnabled(false);
    setModeGroupOpen(true);
    bitAtualizar->setText(m_idleOk);
}

void ModeButtonScreen::setModeGroupOpen(bool open)
{
    // With sairStaysOpen the group stays enabled and each button but Sair is switched, so Sair can
    // still close the screen while a mode is open.
    if (!m_sairStaysOpen) {
        m_modeGroup->setEnabled(open);
        return;
    }
    for (QPushButton *b : m_modeGroup->findChildren<QPushButton *>())
        if (b != bitSair)
            b->setEnabled(open);
}

void ModeButtonScreen::setFields(QLineEdit *keyEdit, const QList<QWidget *> &fields, QWidget *fieldsWidget)
{
    // Needs the QVBoxLayout set by the standard constructor. Leaving the key edit runs keyExit(),
    // except when focus moves to Finalizar or Cancelar.
    m_keyEdit = keyEdit;
    m_fields = fields;
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, fieldsWidget, 1);
    // Finalizar and Cancelar leave the key field without its check.
    onLeave(m_keyEdit, [this] { keyExit(); return true; }, {bitFinalizar, bitCancelar});

    // Starts idle: empty, disabled fields and mode buttons enabled by rights.
    LimpaCampos();
    DesabilitaCampos();
    HabilitaBotoes();
}

void ModeButtonScreen::done(int result)
{
    // The query exists only once queZPDR() has been called; it is closed before the dialog
    // finishes.
    if (m_queZPDR)
        m_queZPDR->close();
    vetra::ui::Screen::done(result);
}

void ModeButtonScreen::HabilitaCampos()
{
    m_keyEdit->setEnabled(true);
    for (QWidget *field : std::as_const(m_fields))
        field->setEnabled(true);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
}

void ModeButtonScreen::DesabilitaCampos()
{
    m_keyEdit->setEnabled(false);
    for (QWidget *field : std::as_const(m_fields))
        field->setEnabled(false);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(false);
}

void ModeButtonScreen::HabilitaBotoes()
{
    // Each mode button follows the form rights; Sair is always enabled.
    bitIncluir->setEnabled(m_rights.inserir);
    bitAlterar->setEnabled(m_rights.alterar);
    bitExcluir->setEnabled(m_rights.excluir);
    bitConsultar->setEnabled(m_rights.consultar);
    bitSair->setEnabled(true);
}

void ModeButtonScreen::DesabilitaBotoes()
{
    for (QPushButton *b : {bitIncluir, bitAlterar, bitExcluir, bitConsultar, bitSair})
        b->setEnabled(false);
}

void ModeButtonScreen::LimpaCampos()
{
    m_keyEdit->clear();
    // Only line edits and combo boxes are emptied, a combo at index -1 showing no choice; any
    // other field keeps its value.
    for (QWidget *field : std::as_const(m_fields)) {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setCurrentIndex(-1);
    }
}

void ModeButtonScreen::GuardaChave()
{
    m_chave = m_keyEdit->text();
}

void ModeButtonScreen::RestauraChave()
{
    // Puts back the key saved by GuardaChave() when a mode opened.
    vetra::ui::showText(m_keyEdit, m_chave);
}

void ModeButtonScreen::openMode(const QString &mode, const QString &okCaption)
{
    // Used by the standard click handlers: fields and confirm buttons open, mode buttons close.
    // The groups are not touched.
    withdrawRefresh();
    m_vModo = mode;
    bitAtualizar->setText(okCaption);
    HabilitaCampos();
    DesabilitaBotoes();
}

void ModeButtonScreen::bitIncluirClick()
{
    if (m_pressTaken)
        return;
    openMode(QStringLiteral("i"), QStringLiteral("Incluir"));
}

void ModeButtonScreen::bitAlterarClick()
{
    if (m_pressTaken)
        return;
    openMode(QStringLiteral("a"), QStringLiteral("Alterar"));
    // Alter, delete and consult keep the key typed so far; include does not.
    GuardaChave();
}

void ModeButtonScreen::bitExcluirClick()
{
    if (m_pressTaken)
        return;
    openMode(QStringLiteral("e"), QStringLiteral("Excluir"));
    GuardaChave();
}

void ModeButtonScreen::bitConsultarClick()
{
    if (m_pressTaken)
        return;
    openMode(QStringLiteral("c"), QStringLiteral("OK"));
    GuardaChave();
}

void ModeButtonScreen::bitAtualizarClick()
{
    carryOutMode();
}

void ModeButtonScreen::carryOutMode()
{
    withdrawRefresh();
    // The mode is copied first so an offer is made only when the record method left that same mode
    // open.
    const QString mode = m_vModo;
    // A counter, read before and after, so a member that reported a refusal itself, with no
    // exception, still gets the offer.
    const quint64 refusals = vetra::db::OwnWrites::refusals();
    try {
        if (mode == QLatin1String("i"))
            IncluiRegistro();
        else if (mode == QLatin1String("a"))
            AlteraRegistro();
        else if (mode == QLatin1String("e"))
            ExcluiRegistro();
        else if (mode == QLatin1String("c"))
            ConsultaRegistro();
    } catch (const vetra::db::DbError &e) {
        // Left for the application's error box, as before.
        if (e.isRowChanged() && m_vModo == mode)
            offerRefresh();
        // Rethrown after any offer, so the error still reaches the caller.
        throw;
    }
    // A member that told the refusal itself.
    if (vetra::db::OwnWrites::refusals() != refusals && m_vModo == mode)
        offerRefresh();
}

QPushButton *ModeButtonScreen::modeButton(const QString &mode) const
{
    // Only alter and delete can be offered again; include and consult give nullptr, and
    // offerRefresh() then does nothing.
    if (mode == QLatin1String("a"))
        return bitAlterar;
    if (mode == QLatin1String("e"))
        return bitExcluir;
    return nullptr;
}

void ModeButtonScreen::offerRefresh()
{
    QPushButton *button = modeButton(m_vModo);
    // The mode's button is closed only while its mode is open: a refusal after the mode closed
    // offers nothing.
    if (!button || button->isEnabled())
        return;
    // Each button's own flag is saved. WA_ForceDisabled marks a button disabled by itself rather
    // than through a disabled group, so restoring it gives back the per-button state even though
    // the group is opened now.
    m_refreshButton = button;
    m_closedStates.clear();
    if (m_modeGroup) {
        // The group opens with its other buttons closed one by one, as they were.
        const QList<QPushButton *> buttons = m_modeGroup->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            m_closedStates.append({b, !b->testAttribute(Qt::WA_ForceDisabled)});
        // Only the refresh button and Sair, if it was enabled, can be clicked; opening the group
        // then makes them respond.
        for (QPushButton *b : buttons)
            b->setEnabled(b == button || (b == bitSair && b->isEnabled()));
        m_modeGroup->setEnabled(true);
    } else {
        // Without a mode group only that button is saved and enabled.
        m_closedStates.append({button, !button->testAttribute(Qt::WA_ForceDisabled)});
        button->setEnabled(true);
    }
}

void ModeButtonScreen::withdrawRefresh()
{
    // No offer, nothing to undo, so each caller may call it freely.
    if (!m_refreshButton)
        return;
    m_refreshButton = nullptr;
    for (const auto &[b, enabled] : std::as_const(m_closedStates))
        b->setEnabled(enabled);
    m_closedStates.clear();
    // The group is closed again unless sairStaysOpen kept it open throughout.
    if (m_modeGroup && !m_sairStaysOpen)
        m_modeGroup->setEnabled(false);
}

void ModeButtonScreen::dispatchModeButton(QPushButton *button)
{
    // Set on every press of a mode button, so it is false again for a normal press. It is true
    // only when the offered refresh button is pressed, which then reads the row again instead of
    // opening a mode.
    m_pressTaken = m_refreshButton && button == m_refreshButton;
    if (!m_pressTaken)
        return;
    withdrawRefresh();
    readRowAgain();
}

void ModeButtonScreen::onModeButton(QPushButton *button, std::function<void()> handler)
{
    // The handler is skipped when the same click was taken as a refresh.
    connect(button, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        if (!m_pressTaken)
            handler();
    });
}

void ModeButtonScreen::readRowAgain()
{
    // Nothing to read without a key. keyExit() leaves the key edit disabled after a read, so it is
    // reopened before the read runs again in the still-open mode.
    if (!m_keyEdit || m_keyEdit->text().trimmed().isEmpty())
        return;
    m_keyEdit->setEnabled(true);
    keyExit();
}

void ModeButtonScreen::bitCancelarClick()
{
    withdrawRefresh();
    LimpaCampos();
    // The mode stays open and its fields editable for a new key.
    HabilitaCampos();
}

void ModeButtonScreen::bitFinalizarClick()
{
    withdrawRefresh();
    LimpaCampos();
    DesabilitaCampos();
    HabilitaBotoes();
    // Closes the mode and returns focus to Incluir.
    bitIncluir->setFocus(Qt::OtherFocusReason);
}

void ModeButtonScreen::keyExit()
{
    const bool inserting = m_vModo == QLatin1String("i");
    // An empty key is refused only when including; other modes just return.
    if (m_keyEdit->text().trimmed().isEmpty()) {
        if (inserting)
            refuse(m_keyEdit, m_keyMessages.invalidKey);
        return;
    }
    vetra::db::Query &q = queZPDR();
    // The snapshot is dropped before the read, so a failed read leaves nothing for
    // readAgainOwnWrites() to reread.
    m_shownAsRead = {};
    m_shownByKeyExit = false;
    q.clear();
    selectByKey(q);
    q.open();
    if (q.isEmpty()) {
        // No row: line edits are emptied, including accepts the key, and the other modes refuse it
        // as not found.
        recordMissing();
        if (!inserting)
            refuse(m_keyEdit, m_keyMessages.notFound);
    } else if (inserting) {
        refuse(m_keyEdit, m_keyMessages.alreadyExists);
    } else {
        // The row as read, the own-writes serial at that moment and the field values right after
        // showRecord() make the snapshot that readAgainOwnWrites() compares against.
        m_shownAsRead = vetra::db::AsRead::fromCurrentRow(q, q.fieldNames());
        m_shownSerial = vetra::db::OwnWrites::serial();
        showRecord(q);
        m_shownByKeyExit = true;
        m_shownValues = shownValues(m_fields);
        m_keyEdit->setEnabled(false);
        // Delete and consult show the row locked, with focus on Ok; alter moves focus to the first
        // field.
        if (m_vModo == QLatin1String("e") || m_vModo == QLatin1String("c")) {
            for (QWidget *field : std::as_const(m_fields))
                field->setEnabled(false);
            bitAtualizar->setFocus(Qt::OtherFocusReason);
        } else if (!m_fields.isEmpty()) {
            m_fields.first()->setFocus(Qt::OtherFocusReason);
        }
    }
    q.close();
}

void ModeButtonScreen::setShownAsRead(const vetra::db::AsRead &asRead, ReadAgain again)
{
    m_shownAsRead = asRead;
    // Only ByKey with a non-empty row allows reading again after own writes.
    m_shownByKeyExit = again == ReadAgain::ByKey && !asRead.isEmpty();
    if (m_shownByKeyExit) {
        m_shownSerial = vetra::db::OwnWrites::serial();
        m_shownValues = shownValues(m_fields);
    }
}

void ModeButtonScreen::readAgainOwnWrites(quint64 from, quint64 to)
{
    if (!m_shownByKeyExit || m_shownAsRead.isEmpty() || !m_keyEdit)
        return;
    vetra::db::Database &db = queZPDR().database();
    // Writes before the row was shown do not count: from 10 with the row shown at serial 14 looks
    // from 14 on.
    from = qMax(from, m_shownSerial);
    vetra::db::Query q(db);
    selectByKey(q);
    const QStringList tables = vetra::db::OwnWrites::tablesOf(q.sql());
    // The row is read again only when an own write in the range touched a table of the key select.
    if (!vetra::db::OwnWrites::wrote(from, to, db.alias(), tables))
        return;
    q.open();
    std::optional<vetra::db::AsRead> fresh;
    if (!q.isEmpty())
        fresh = vetra::db::AsRead::fromCurrentRow(q, q.fieldNames());
    switch (sinceRead(m_shownAsRead, fresh, from, to, db.alias(), tables)) {
    // The key read runs again, emptying the line edits and refusing the key in alter, delete and
    // consult.
    case SinceRead::DeletedHere:
        // The screen reads the key again, as the user would, and says the row is gone.
        m_shownAsRead = {};
        m_shownByKeyExit = false;
        m_keyEdit->setEnabled(true);
        m_keyEdit->setFocus(Qt::OtherFocusReason);
        keyExit();
        return;
    case SinceRead::Unchanged:
        // Only the serial moves on, so those writes are not checked again.
        m_shownSerial = vetra::db::OwnWrites::serial();
        return;
    case SinceRead::ChangedElsewhere:
    case SinceRead::DeletedElsewhere:
        return;
    case SinceRead::WrittenHere:
        break;
    }
    // A field whose value differs from the one shown at the last read was typed in and gets its
    // typed value back after showRecord(); untouched fields take the new row. Shown "A" and typed
    // "B" with the row now "C" shows "B"; shown "X" untouched with the row now "Y" shows "Y".
    // Enabled states are saved and put back around showRecord().
    const QList<QVariant> typed = shownValues(m_fields);
    QList<bool> enabled;
    for (QWidget *field : std::as_const(m_fields))
        enabled << field->isEnabled();
    showRecord(q);
    const QList<QVariant> shown = shownValues(m_fields);
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fields.at(i)->setEnabled(enabled.at(i));
        if (i < m_shownValues.size() && typed.at(i) != m_shownValues.at(i))
            vetra::ui::showValue(m_fields.at(i), typed.at(i));
    }
    // The new baseline is the row as shown, before typed values were put back, so later edits are
    // judged against the new row.
    m_shownValues = shown;
    m_shownAsRead = *fresh;
    m_shownSerial = vetra::db::OwnWrites::serial();
}

void ModeButtonScreen::recordMissing()
{
    // Only line edits are emptied; combo boxes keep their choice.
    for (QWidget *field : std::as_const(m_fields)) {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
    }
}

std::optional<qint64> ModeButtonScreen::insertNumbered(const QString &table, const std::function<qint64()> &readHighest,
                                                       const std::function<void(qint64 number)> &insert)
{
    try {
        // A DbError is shown as a save failure and becomes std::nullopt, so callers test the
        // result rather than catch.
        return vetra::db::insertWithNextKey(queZPDR().database(), table, {}, readHighest, insert, maxNumberingAttempts);
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), this);
        return std::nullopt;
    }
}

vetra::db::Query &ModeButtonScreen::queZPDR()
{
    // Made on first use on the main alias and owned by the screen. keyExit() clears it before each
    // select, while readAgainOwnWrites() reads through its own Query on the same database.
    if (!m_queZPDR)
        m_queZPDR = std::make_unique<vetra::db::Query>(mainAlias);
    return *m_queZPDR;
}

void ModeButtonScreen::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}

} // namespace vetra::framework
