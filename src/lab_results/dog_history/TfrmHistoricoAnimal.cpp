/*
 * Screen for an animal's occurrence history, looked up by sample code within the session's
 * inquiry. Leaving an edited code, Localizar or Atualizar runs edtAmostraExit, which clears the
 * dog fields and, when the dog is found, fills them and loads its history into m_rows and the
 * grid. m_rows and the grid share row indices, which every selection handler relies on. setMode
 * switches between Browsing, Adding and Changing and enables the actions to match. Gravar checks
 * the entry through occurrenceCheck before adding or changing a row, then reloads; Deletar removes
 * the selected row after confirmation.
 */
#include "lab_results/dog_history/TfrmHistoricoAnimal.h"

#include "framework/FormBuilder.h"
#include "lab_results/dog_history/TfrmRelHistoricoanimalUndividual.h"
#include "platform/db/Database.h"
#include "lab_results/records/laudo/PrintLog.h"

#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

using vetra::framework::session;
namespace history = vetra::lab_results;
namespace msg = vetra::lab_results::dogHistoryMessage;

namespace {

const QString notFound = QStringLiteral("Registro não encontrado.");
const QString invalidDate = QStringLiteral("Data invalida!");
const QString saved = QStringLiteral("Operação realizada com sucesso.");

int currentInquiry()
{
    // A blank or non-numeric inquiry number converts to 0.
    return session().vNumInca.trimmed().toInt();
}

} // namespace

TfrmHistoricoAnimal::TfrmHistoricoAnimal(QWidget *parent)
    : Screen(parent), m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmHistoricoAnimal"));
    setWindowTitle(QStringLiteral("155 - Histórico do Animal  - Usuário Logado : ") + session().vNmauxsan
                   + QStringLiteral(" "));

    auto makeAction = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    actNovo = makeAction("actNovo", QStringLiteral("&Novo"));
    actAlterar = makeAction("actAlterar", QStringLiteral("&Alterar"));
    actDeletar = makeAction("actDeletar", QStringLiteral("&Deletar"));
    actAtualizar = makeAction("actAtualizar", QStringLiteral("&Atualizar"));
    actGravar = makeAction("actGravar", QStringLiteral("&Gravar"));
    actCancelar = makeAction("actCancelar", QStringLiteral("&Cancelar"));
    actConsultar = makeAction("actConsultar", QStringLiteral("&Localizar"));
    actImprimir = makeAction("actImprimir", QStringLiteral("&Imprimir"));
    actSair = makeAction("actSair", QStringLiteral("&Sair"));
    connect(actNovo, &QAction::triggered, this, &TfrmHistoricoAnimal::actNovoExecute);
    connect(actAlterar, &QAction::triggered, this, &TfrmHistoricoAnimal::actAlterarExecute);
    connect(actDeletar, &QAction::triggered, this, &TfrmHistoricoAnimal::actDeletarExecute);
    connect(actAtualizar, &QAction::triggered, this, &TfrmHistoricoAnimal::actAtualizarExecute);
    connect(actGravar, &QAction::triggered, this, &TfrmHistoricoAnimal::actGravarExecute);
    connect(actCancelar, &QAction::triggered, this, &TfrmHistoricoAnimal::actCancelarExecute);
    connect(actConsultar, &QAction::triggered, this, &TfrmHistoricoAnimal::actConsultarExecute);
    connect(actImprimir, &QAction::triggered, this, &TfrmHistoricoAnimal::actImprimirExecute);
    // Sair cancels first, so the mode and the entry fields are reset before the dialog is
    // rejected.
    connect(actSair, &QAction::triggered, this, [this] {
        actCancelarExecute();
        reject();
    });
    // The change action has no button: the "Distrito:" label runs it.
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("tbrPrincipal"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({actNovo, actDeletar, actAtualizar, actGravar, actCancelar, actConsultar, actImprimir});
    toolBar->addSeparator();
    toolBar->addAction(actSair);
    // Alterar is kept off the tool bar; added to the widget, it is reached through the "Distrito:"
    // label.
    addAction(actAlterar);

    edtAmostra = makeField<QLineEdit>(QStringLiteral("edtAmostra"));
    edtAmostra->setMaxLength(9);
    cbbTipoOcorrencia = makeField<QComboBox>(QStringLiteral("cbbTipoOcorrencia"));
    mkeDataOcorrencia = makeField<vetra::ui::DateEdit>(QStringLiteral("mkeDataOcorrencia"));
    auto readOnly = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    edtDistrito = readOnly("edtDistrito");
    edtBoletim = readOnly("edtBoletim");
    edtProtocolo = readOnly("edtProtocolo");
    edtCodLab = readOnly("edtCodLab");
    edtNomeAnimal = readOnly("edtNomeAnimal");
    edtNomeProprietario = readOnly("edtNomeProprietario");
    mkeDataColeta = makeField<vetra::ui::DateEdit>(QStringLiteral("mkeDataColeta"));
    mkeDataColeta->setReadOnly(true);
    edtResult = readOnly("edtResult");

    // The three columns are filled by fillGrid; single-row selection makes the first selected
    // item's row the selected row.
    dbgPrincipal = makeField<QTableWidget>(QStringLiteral("dbgPrincipal"), QStringLiteral("Histórico do animal"));
    dbgPrincipal->setColumnCount(3);
    dbgPrincipal->setHorizontalHeaderLabels(
        {QStringLiteral("Ocorrência"), QStringLiteral("Data da ocorrência."), QStringLiteral("Obs.")});
    dbgPrincipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPrincipal->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPrincipal->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPrincipal->horizontalHeader()->setStretchLastSection(true);
    dbgPrincipal->verticalHeader()->hide();
    // A selection change copies the row's type and date into the entry fields.
    connect(dbgPrincipal, &QTableWidget::itemSelectionChanged, this, &TfrmHistoricoAnimal::qryPrincipalAfterScroll);

    auto *entry = new QFormLayout;
    vetra::framework::FormBuilder(entry, this)
        .row(QStringLiteral("Código da amostra:"), edtAmostra)
        .row(QStringLiteral("Ocorrência:"), cbbTipoOcorrencia)
        .row(QStringLiteral("Data da ocorrência:"), mkeDataOcorrencia);
    auto *dogData = new QGridLayout;
    auto *districtLabel = makeLabel(QStringLiteral("Distrito:"), edtDistrito, QStringLiteral("lblDistrito"));
    lblDistrito = districtLabel;
    onClick(lblDistrito, [this] { actAlterar->trigger(); });
    const QList<std::pair<QWidget *, QString>> dogFields{
        {edtBoletim, QStringLiteral("Boletim:")},           {edtProtocolo, QStringLiteral("Protocolo:")},
        {edtCodLab, QStringLiteral("Código Laboratório:")}, {edtNomeAnimal, QStringLiteral("Animal:")},
        {edtNomeProprietario, QStringLiteral("Proprietário:")}, {mkeDataColeta, QStringLiteral("Data da coleta:")},
        {edtResult, QStringLiteral("Resultado:")}};
    dogData->addWidget(districtLabel, 0, 0);
    dogData->addWidget(edtDistrito, 0, 1);
    // The district takes grid row 0, and the other fields follow from row 1, e.g. edtResult ends
    // up in row 7.
    int row = 1;
    for (const auto &[field, text] : dogFields) {
        dogData->addWidget(makeLabel(text, field), row, 0);
        dogData->addWidget(field, row, 1);
        ++row;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(entry);
    layout->addLayout(dogData);
    layout->addWidget(dbgPrincipal, 1);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 2));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    resize(760, 600);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // Enter moves focus on every field except the occurrence date.
    vetra::ui::FocusNavigator::setMovesFocus(mkeDataOcorrencia, false);

    // A code is looked up as it is left after being typed, as the line edit tells its edits finished;
    // left again untouched after a code not found, it lets the user go on.
    connect(edtAmostra, &QLineEdit::textEdited, this, [this] { m_codeTyped = true; });
    onLeave(edtAmostra, [this] {
        // exchange reads and clears the flag at once, so leaving again without editing does not
        // repeat the lookup; returning true always lets focus go.
        if (std::exchange(m_codeTyped, false))
            edtAmostraExit(true);
        return true;
    });
    // Checked as the user leaves it, not when a box comes up over it: Gravar's own refusal of the
    // same date is told once.
    onLeave(mkeDataOcorrencia, [this] { return mkeDataOcorrenciaExit(); });

    // The catalogue in code order: the code is read back from the item's first two characters.
    cbbTipoOcorrencia->addItems(vetra::lab_results::historyTypeItems(m_db));
    // No type is selected until the user picks one or a row is selected.
    cbbTipoOcorrencia->setCurrentIndex(-1);
    setMode(Mode::Browsing);
}

void TfrmHistoricoAnimal::setMode(Mode mode)
{
    m_mode = mode;
    const bool browsing = mode == Mode::Browsing;
    // Only browsing clears the row being changed; actAlterarExecute sets it after switching to
    // Changing.
    if (browsing)
        m_changing = -1;
    actNovo->setEnabled(browsing);
    // Delete needs loaded rows, which is why the loaders call setMode again after refilling
    // m_rows.
    actDeletar->setEnabled(browsing && !m_rows.isEmpty());
    actAtualizar->setEnabled(browsing);
    actConsultar->setEnabled(browsing);
    actImprimir->setEnabled(browsing);
    actGravar->setEnabled(!browsing);
    actCancelar->setEnabled(!browsing);
}

void TfrmHistoricoAnimal::clearType()
{
    cbbTipoOcorrencia->setCurrentIndex(-1);
}

QString TfrmHistoricoAnimal::askCode()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgCodigoAmostra"));
    dialog.setWindowTitle(QStringLiteral("Histórico do animal."));
    dialog.setLabelText(msg::noSampleCode);
    // A cancelled dialog gives an empty code, which callers treat as no code.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().trimmed();
}

void TfrmHistoricoAnimal::fillGrid()
{
    // Signals are blocked while the grid is rebuilt, so the rebuild does not run
    // qryPrincipalAfterScroll against a half-filled table.
    const QSignalBlocker quiet(dbgPrincipal);
    dbgPrincipal->clearContents();
    dbgPrincipal->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const history::HistoryRow &r = m_rows.at(i);
        dbgPrincipal->setItem(i, 0, new QTableWidgetItem(r.occurrence));
        dbgPrincipal->setItem(i, 1, new QTableWidgetItem(history::printedDateTime(r.date)));
        dbgPrincipal->setItem(i, 2, new QTableWidgetItem(r.obs));
    }
}

int TfrmHistoricoAnimal::selectedRow() const
{
    const QList<QTableWidgetItem *> items = dbgPrincipal->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void TfrmHistoricoAnimal::edtAmostraExit(bool leaving)
{
    // Everything is cleared before the lookup, so a code not found leaves the dog fields and grid
    // empty.
    for (QLineEdit *e : {edtDistrito, edtBoletim, edtProtocolo, edtCodLab, edtNomeAnimal, edtNomeProprietario, edtResult})
        e->clear();
    mkeDataColeta->setDate({});
    m_loaded = false;
    m_rows.clear();
    fillGrid();
    dbgPrincipal->setEnabled(true);
    const QString code = edtAmostra->text().trimmed();
    if (code.isEmpty()) {
        // With no code the current mode is reapplied, only refreshing the action states, e.g.
        // disabling Deletar now that no rows remain.
        setMode(m_mode);
        return;
    }
    if (!history::findHistoryDog(m_db, code, currentInquiry(), m_dog)) {
        // When run from leaving the field, a not-found code gets a plain message and focus may
        // move on; in any other case refuse holds the keyboard in the code field.
        if (leaving)
            vetra::ui::messages().info(notFound, this);
        else
            refuse(edtAmostra, notFound);
        clearType();
        // A code not found always drops back to browsing, ending an add or change.
        setMode(Mode::Browsing);
        return;
    }
    m_loaded = true;
    vetra::ui::showText(edtDistrito, QString::number(m_dog.sample.numdistrito));
    vetra::ui::showText(edtBoletim, QString::number(m_dog.sample.numboletim));
    // A null protocol number is shown as an empty field.
    vetra::ui::showText(edtProtocolo, m_dog.numproto.isNull() ? QString() : m_dog.numproto.toString());
    vetra::ui::showText(edtCodLab, m_dog.codLab);
    vetra::ui::showText(edtNomeAnimal, m_dog.nomeCao);
    vetra::ui::showText(edtNomeProprietario, m_dog.nompropri);
    mkeDataColeta->setDate(m_dog.dtcoleta);
    vetra::ui::showText(edtResult, m_dog.resultAmostra);
    m_rows = history::historyRows(m_db, code, currentInquiry());
    fillGrid();
    // The current mode is reapplied so that Deletar reflects the rows just loaded.
    setMode(m_mode);
}

bool TfrmHistoricoAnimal::mkeDataOcorrenciaExit()
{
    try {
        (void)mkeDataOcorrencia->date();
    } catch (const vetra::ui::ConversionError &) {
        vetra::ui::messages().info(invalidDate, this);
        return false;
    }
    return true;
}

void TfrmHistoricoAnimal::qryPrincipalAfterScroll()
{
    const int row = selectedRow();
    // While adding, selecting a row must not overwrite the new entry's type and date.
    if (row < 0 || m_mode == Mode::Adding)
        return;
    const history::HistoryRow &r = m_rows.at(row);
    // The type is found by its code, not by its place in the list.
    int index = -1;
    if (!r.type.isNull())
        for (int i = 0; i < cbbTipoOcorrencia->count(); ++i)
            if (cbbTipoOcorrencia->itemText(i).left(2).trimmed().toInt() == r.type.toInt()) {
                index = i;
                break;
            }
    cbbTipoOcorrencia->setCurrentIndex(index);
    mkeDataOcorrencia->setDate(r.date.date());
}

void TfrmHistoricoAnimal::actNovoExecute()
{
    if (!edtAmostra->text().trimmed().isEmpty()) {
        // The code's dog and rows are reloaded before the entry fields are cleared for the new
        // occurrence.
        edtAmostraExit();
        clearType();
        mkeDataOcorrencia->setDate({});
        dbgPrincipal->clearSelection();
        setMode(Mode::Adding);
        // A code not found was refused: the keyboard stays in it for the right one.
        if (!m_loaded)
            return;
    } else {
        // With no code, the code is asked for and shown but not looked up here.
        setMode(Mode::Browsing);
        vetra::ui::showText(edtAmostra, askCode());
    }
    cbbTipoOcorrencia->setFocus();
}

void TfrmHistoricoAnimal::actAlterarExecute()
{
    // The change starts from browsing, so with no rows loaded the screen simply stays browsing.
    setMode(Mode::Browsing);
    if (m_rows.isEmpty())
        return;
    int row = selectedRow();
    if (row < 0) {
        row = 0;
        // With nothing selected, the first row is selected and becomes the one changed.
        dbgPrincipal->selectRow(0);
    }
    setMode(Mode::Changing);
    m_changing = row;
}

void TfrmHistoricoAnimal::actAtualizarExecute()
{
    if (edtAmostra->text().trimmed().isEmpty())
        vetra::ui::showText(edtAmostra, askCode());
    edtAmostraExit();
    clearType();
}

void TfrmHistoricoAnimal::actConsultarExecute()
{
    const QString code = askCode();
    // Cancelling the prompt leaves the screen as it was.
    if (code.isEmpty())
        return;
    vetra::ui::showText(edtAmostra, code);
    edtAmostraExit();
}

void TfrmHistoricoAnimal::actGravarExecute()
{
    if (m_mode == Mode::Browsing)
        return;
    const bool adding = m_mode == Mode::Adding;
    QDate date;
    try {
        // An unreadable date is refused on the date field before anything else is checked.
        date = mkeDataOcorrencia->date();
    } catch (const vetra::ui::ConversionError &) {
        refuse(mkeDataOcorrencia, invalidDate);
        return;
    }
    history::OccurrenceEntry entry;
    entry.adding = adding;
    if (cbbTipoOcorrencia->currentIndex() >= 0)
        entry.type = cbbTipoOcorrencia->currentText().left(2).trimmed().toInt();
    entry.date = date;
    if (!adding && m_changing >= 0) {
        // When changing, the stored row's district and type go to the check with the new values.
        entry.numdistritoDig = m_rows.at(m_changing).numdistritoDig;
        entry.storedType = m_rows.at(m_changing).type;
    }
    // The bulletin stored is the one of the code stored, looked up again: leaving the code may
    // have found another code's, or nothing when the server did not answer.
    history::HistorySample sample;
    history::HistoryDog dog;
    const QString code = edtAmostra->text().trimmed();
    // If the code is empty or not found, sample keeps its defaults, but codamostra and numinca are
    // still set from the screen and session.
    if (!code.isEmpty() && history::findHistoryDog(m_db, code, currentInquiry(), dog))
        sample = dog.sample;
    sample.codamostra = code;
    sample.numinca = currentInquiry();
    const history::OccurrenceRefusal refusal = history::occurrenceCheck(m_db, sample, entry, session().vNridedis);
    if (!refusal.message.isEmpty()) {
        using F = history::OccurrenceField;
        // The refusal's field picks the widget that gets focus; any other field gives nullptr.
        QWidget *field = refusal.field == F::Type ? static_cast<QWidget *>(cbbTipoOcorrencia)
            : refusal.field == F::Date            ? static_cast<QWidget *>(mkeDataOcorrencia)
            : refusal.field == F::SampleCode      ? static_cast<QWidget *>(edtAmostra)
                                                  : nullptr;
        refuse(field, refusal.message);
        return;
    }
    if (adding) {
        try {
            history::addOccurrence(m_db, sample, entry.type.toInt(), date);
        } catch (const vetra::db::DbError &e) {
            vetra::ui::messages().error(QString::fromUtf8(e.what()), this);
            return;
        }
    } else {
        try {
            history::changeOccurrence(m_db, m_rows.at(m_changing).key, entry.type.toInt(), date,
                                      m_rows.at(m_changing).asRead);
        } catch (const vetra::db::DbError &e) {
            // A failed change is shown through saveFailureText as an information message, while a
            // failed add shows the raw error text as an error.
            vetra::ui::messages().info(
                vetra::db::saveFailureText(e, QStringLiteral("ERRO ao gravar, entre em contato com a KIRVANTE.")), this);
            return;
        }
    }
    setMode(Mode::Browsing);
    // Reloading the code refreshes the grid with the row just saved, before the success message.
    edtAmostraExit();
    edtAmostra->setFocus();
    dbgPrincipal->setEnabled(true);
    vetra::ui::messages().info(saved, this);
}

void TfrmHistoricoAnimal::actDeletarExecute()
{
    const int row = selectedRow();
    // Rows from another district are refused before any confirmation is asked.
    if (row >= 0 && !history::mayTouchRow(m_rows.at(row).numdistritoDig, session().vNridedis)) {
        vetra::ui::messages().info(msg::otherDistrict, this);
        return;
    }
    if (row >= 0) {
        // The row's key and its values as read go to deleteOccurrence, and only after the user
        // confirms.
        if (vetra::ui::messages().confirm(QStringLiteral("O registro será excluído definitivamente."), this))
            history::deleteOccurrence(m_db, m_rows.at(row).key, m_rows.at(row).asRead);
    } else if (m_rows.isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Registro não encontrado!"), this);
    } else {
        vetra::ui::messages().info(QStringLiteral("Selecione o registro para a exclusão."), this);
    }
    // The code is always reloaded afterwards, even when nothing was deleted; an empty code prompts
    // for one first.
    actAtualizarExecute();
    clearType();
}

void TfrmHistoricoAnimal::actCancelarExecute()
{
    setMode(Mode::Browsing);
    // The date typed goes with the entry: the selected occurrence's stored date comes back, or none.
    const int row = selectedRow();
    // With no row selected the date is cleared.
    mkeDataOcorrencia->setDate(row >= 0 ? m_rows.at(row).date.date() : QDate());
    clearType();
    dbgPrincipal->setEnabled(true);
}

void TfrmHistoricoAnimal::actImprimirExecute()
{
    // Without a code there is nothing to print, so the code field is refused and keeps focus.
    if (edtAmostra->text().trimmed().isEmpty()) {
        refuse(edtAmostra, msg::noSampleCode);
        return;
    }
    // The individual history report takes the trimmed code and runs modally over this screen.
    TfrmRelHistoricoanimalUndividual report(edtAmostra->text().trimmed(), this);
    report.exec();
}
