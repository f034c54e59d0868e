/*
 * A group box for the field exam of one sample. Its list boxes and result date are bound to one
 * editable exam query. load shows a stored sample's exam, startNew appends a row for a new sample,
 * and beginEdit edits the shown one. check validates before the save, write posts and applies the
 * row inside the caller's save, and committed settles it after the commit. The district's
 * types-exams flag, read once in the constructor, enables the whole group and gates check and
 * write. The second material and the post-result note are kept exclusive, and the result "NR"
 * clears both.
 */
#include "canine_survey/bulletin/FieldExamGroup.h"

#include "framework/AuditColumns.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "lab_results/records/results/FieldExam.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QKeyEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>

namespace vetra::canine_survey {

using vetra::lab_results::FieldExam;

namespace {

const QString cIdExame = QStringLiteral("Id_exame");
const QString cMetodo = QStringLiteral("Id_tipo_metodo_exame");
const QString cLote = QStringLiteral("Id_lote_exame");
const QString cResultado = QStringLiteral("Id_Tipo_resultado");
const QString cSegundaColeta = QStringLiteral("Id_tipo_amostra");
const QString cData = QStringLiteral("Dtresultamostra");
const QString cPosResultado = QStringLiteral("Id_informacaoPosResultado");
// Column names passed to AuditColumns::stamp in write, as spelled here, for inserted-by,
// inserted-at, modified-by and modified-at.
const vetra::framework::AuditColumns::Names auditNames{QStringLiteral("Inserido_por"), QStringLiteral("Inseriodo_em"),
                                                       QStringLiteral("Modificado_por"), QStringLiteral("Modificado_em")};

// The result that needs neither a second material nor a post-result note.
const QString notPerformed = QStringLiteral("NR");

int districtOf(const vetra::framework::Session &session)
{
    // The session's district is held as text; toInt gives 0 when the trimmed text is not a number.
    return session.vNridedis.trimmed().toInt();
}

QVariant currentKey(vetra::ui::DbLookupCombo *list)
{
    // The key of the selected item, or a null QVariant when nothing is selected (index -1), as a
    // null field would read.
    return list->currentIndex() < 0 ? QVariant() : list->itemValue(list->currentIndex());
}

} // namespace

FieldExamGroup::FieldExamGroup(vetra::db::Database &db, const vetra::framework::Session &session, QWidget *parent)
    : QGroupBox(parent)
    , m_session(session)
    , m_qryResultado(std::make_unique<vetra::db::Query>(db))
    , m_qryMetodo(std::make_unique<vetra::db::Query>(db))
    , m_qryLote(std::make_unique<vetra::db::Query>(db))
    , m_qryOpcaoResultado(std::make_unique<vetra::db::Query>(db))
    , m_qryMaterialColetado2(std::make_unique<vetra::db::Query>(db))
    , m_qryPosResultado(std::make_unique<vetra::db::Query>(db))
{
    setObjectName(QStringLiteral("grbResultado"));
    m_qryResultado->setObjectName(QStringLiteral("qryResultado"));
    m_qryMetodo->setObjectName(QStringLiteral("qryMetodo"));
    m_qryLote->setObjectName(QStringLiteral("qryLote"));
    m_qryOpcaoResultado->setObjectName(QStringLiteral("qryOpcaoResultado"));
    m_qryMaterialColetado2->setObjectName(QStringLiteral("qryMaterialColetado2"));
    m_qryPosResultado->setObjectName(QStringLiteral("qryPosResultado"));
    // The exam query is the row that every list and the date edit bind to and that write posts.
    FieldExam::makeEditable(*m_qryResultado);

    const int district = districtOf(m_session);
    // The district flag sets the title here and, at the end of the constructor, whether the group
    // is enabled; check and write also do nothing when it is false.
    m_typesExams = FieldExam::districtTypesExams(db, district);
    setTitle(m_typesExams ? QStringLiteral("Resultado - Digitação autorizada.")
                          : QStringLiteral("Resultado - Digitação não autorizada."));

    FieldExam::openSecondMaterials(*m_qryMaterialColetado2, district);
    FieldExam::openPostResultNotes(*m_qryPosResultado);

    // Each list shows the column shown from its own lookup query, is keyed by key, and writes the
    // chosen key into column of the exam row.
    const auto makeList = [this](const QString &name, vetra::db::Query &list, const QString &key, const QString &shown,
                                 const QString &column) {
        auto *combo = new vetra::ui::DbLookupCombo(this);
        combo->setObjectName(name);
        combo->setLookup(list, key, shown);
        combo->bind(*m_qryResultado, column);
        return combo;
    };
    dblMotodo = makeList(QStringLiteral("dblMotodo"), *m_qryMetodo, QStringLiteral("id_tipo_metodo_exame"),
                         QStringLiteral("nome"), cMetodo);
    dblLote = makeList(QStringLiteral("dblLote"), *m_qryLote, QStringLiteral("Id_lote_exame"),
                       QStringLiteral("Numero_lote"), cLote);
    dblResultado = makeList(QStringLiteral("dblResultado"), *m_qryOpcaoResultado, QStringLiteral("Id_Tipo_resultado"),
                            QStringLiteral("nome"), cResultado);
    dblSegundaColeta = makeList(QStringLiteral("dblSegundaColeta"), *m_qryMaterialColetado2,
                                QStringLiteral("id_tipo_amostra"), QStringLiteral("nome"), cSegundaColeta);
    dblInformacaoPosResultado = makeList(QStringLiteral("dblInformacaoPosResultado"), *m_qryPosResultado,
                                         QStringLiteral("Id_informacaoPosResultado"), QStringLiteral("Nome"),
                                         cPosResultado);
    // Entering and leaving the field itself, not the window: a box or list opened over it is neither.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    constexpr auto itself = vetra::ui::FieldHooks::FocusChange::WithinWindow;
    hooks.onFocusIn(dblMotodo, [this] { dblMotodoEnter(); }, itself);
    hooks.onFocusIn(dblLote, [this] { dblLoteEnter(); }, itself);
    hooks.onFocusIn(dblResultado, [this] { dblResultadoEnter(); }, itself);
    hooks.onFocusOut(dblResultado, [this] { dblResultadoExit(); }, itself);
    // Touching the second material or the post-result note, by the focus or a key, drops the other.
    for (vetra::ui::DbLookupCombo *touched : {dblSegundaColeta, dblInformacaoPosResultado}) {
        hooks.onFocusIn(touched, [this, touched] { exclusive(touched); }, itself);
        hooks.onFocusOut(touched, [this, touched] { exclusive(touched); }, itself);
    }
    hooks.onKeyReleased(dblSegundaColeta, [this](const QKeyEvent *) { exclusive(dblSegundaColeta); });
    hooks.onKeyPress(dblInformacaoPosResultado, [this](const QKeyEvent *) {
        exclusive(dblInformacaoPosResultado);
        return false;
    });
    // A choice made in the open list counts as a touch, as a key would.
    connect(dblSegundaColeta, &QComboBox::activated, this, [this] { exclusive(dblSegundaColeta); });
    connect(dblInformacaoPosResultado, &QComboBox::activated, this, [this] { exclusive(dblInformacaoPosResultado); });

    dbeDataResultado = new vetra::ui::DbEdit(this);
    dbeDataResultado->setObjectName(QStringLiteral("dbeDataResultado"));
    dbeDataResultado->setKind(vetra::ui::DbEdit::Kind::Date);
    // Two-digit years are read as the program reads them everywhere (twoDigitYear).
    dbeDataResultado->setInputMask(QStringLiteral("00/00/0000;_"));
    dbeDataResultado->bind(*m_qryResultado, cData);

    mkeResultFinal = new QLineEdit(this);
    mkeResultFinal->setObjectName(QStringLiteral("mkeResultFinal"));
    mkeResultFinal->setReadOnly(true);
    // The final result is display only: it is read-only, kept out of the tab order and painted in
    // the window colour.
    mkeResultFinal->setFocusPolicy(Qt::NoFocus);
    QPalette grey = mkeResultFinal->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    mkeResultFinal->setPalette(grey);

    vetra::framework::FormBuilder rows = vetra::framework::FormBuilder::grid(this);
    // Read (and tabbed) row by row: method, batch, result, second material, date, note.
    rows.row({{QStringLiteral("Método exam.:"), dblMotodo}, {QStringLiteral("Lote:"), dblLote}});
    rows.row({{QStringLiteral("Result.:"), dblResultado}, {QStringLiteral("2º Mat. biológ.:"), dblSegundaColeta}});
    rows.row({{QStringLiteral("Data:"), dbeDataResultado}, {QStringLiteral("Pós-result:"), dblInformacaoPosResultado}});
    rows.row({{QStringLiteral("Result. final:"), mkeResultFinal}});
    // The label and field pairs fill columns 0 to 3, so stretching columns 1 and 3 widens only the
    // fields.
    auto *grid = static_cast<QGridLayout *>(rows.layout());
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    setEnabled(m_typesExams);
}

FieldExamGroup::~FieldExamGroup() = default;

void FieldExamGroup::rowShown()
{
    // The per-row reset. An "NR" exit may have disabled the two exclusive lists, so they follow
    // the district flag again, and the final-result text is cleared.
    dblSegundaColeta->setEnabled(m_typesExams);
    dblInformacaoPosResultado->setEnabled(m_typesExams);
    mkeResultFinal->clear();
}

void FieldExamGroup::openEmpty()
{
    FieldExam::openEmpty(*m_qryResultado);
}

void FieldExamGroup::openAllMethods()
{
    FieldExam::openMethods(*m_qryMetodo);
}

void FieldExamGroup::openResultsOf(const QVariant &method)
{
    FieldExam::openResults(*m_qryOpcaoResultado, method);
}

void FieldExamGroup::load(const std::optional<SampleKey> &sample)
{
    vetra::db::Query &q = *m_qryResultado;
    q.close();
    rowShown();
    // The query is closed first, so a missing sample, a blank sample code or bulletin number 0
    // leaves the group empty.
    if (!sample || sample->codamostra.trimmed().isEmpty() || sample->bulletin.numboletim == 0)
        return;
    // The field exam is the sample's first; the laboratory's comes after it.
    FieldExam::open(q, sample->bulletin, sample->codamostra.trimmed());

    // Methods are opened unfiltered only when the list is closed; dblMotodoEnter narrows them
    // while editing.
    if (!m_qryMetodo->isOpen())
        openAllMethods();
    // The batch list holds only the row's stored batch, or is opened with a null batch when there
    // is no row or no batch.
    FieldExam::openBatch(*m_qryLote,
                         !q.isEmpty() && !q.field(cLote).isNull() ? q.field(cLote).asVariant() : QVariant());
    // A stored result opens the result list with a null method; dblResultadoEnter reopens it by
    // the chosen method while editing.
    if (!q.isEmpty() && !q.field(cResultado).isNull())
        openResultsOf({});
}

void FieldExamGroup::startNew(const QDate &collection)
{
    // For a row started here, write stamps only the insert columns and not the modified ones.
    m_newSample = true;
    openEmpty();
    m_qryResultado->append();
    // The result date starts as the collection date; an invalid collection date leaves it null.
    m_qryResultado->field(cData).setValue(collection.isValid() ? QVariant(collection) : QVariant());
    rowShown();
}

void FieldExamGroup::beginEdit()
{
    m_newSample = false;
    if (!m_qryResultado->isOpen())
        openEmpty();
    m_qryResultado->edit(); // a sample without an exam row starts one
    rowShown();
}

void FieldExamGroup::cancel()
{
    if (m_qryResultado->isOpen())
        m_qryResultado->cancelUpdates();
    rowShown();
}

void FieldExamGroup::dblMotodoEnter()
{
    if (!m_qryResultado->isEditing())
        return;
    // While editing, the methods are narrowed to m_material and the district; outside editing the
    // list keeps what was opened before.
    FieldExam::openMethods(*m_qryMetodo, m_material, districtOf(m_session));
}

void FieldExamGroup::dblLoteEnter()
{
    const QVariant method = currentKey(dblMotodo);
    const bool editing = m_qryResultado->isEditing();
    // While editing without a method, the batch list is left as it is. Otherwise it is opened with
    // the district's batches, filtered by method only while editing.
    if (editing && method.isNull())
        return;
    FieldExam::openDistrictBatches(*m_qryLote, districtOf(m_session), editing ? method : QVariant());
}

void FieldExamGroup::dblResultadoEnter()
{
    if (!m_qryResultado->isEditing())
        return;
    const QVariant method = currentKey(dblMotodo);
    if (!method.isNull())
        openResultsOf(method);
}

void FieldExamGroup::dblResultadoExit()
{
    vetra::db::Query &q = *m_qryResultado;
    // This is compared on the shown text, so any item whose trimmed name is "NR" triggers it. Both
    // values are nulled only while editing, but the lists are disabled and "NR" is shown in any
    // state.
    const bool nr = dblResultado->currentText().trimmed() == notPerformed;
    if (nr && q.isEditing()) {
        q.field(cSegundaColeta).setNull();
        q.field(cPosResultado).setNull();
    }
    dblSegundaColeta->setEnabled(!nr);
    dblInformacaoPosResultado->setEnabled(!nr);
    if (nr)
        vetra::ui::showText(mkeResultFinal, notPerformed);
    else
        mkeResultFinal->clear();
}

void FieldExamGroup::exclusive(vetra::ui::DbLookupCombo *touched)
{
    vetra::db::Query &q = *m_qryResultado;
    if (!q.isEditing())
        return;
    // The other field is nulled only when the touched field holds a value. With both set, touching
    // the second material nulls the note; touching an empty field clears nothing.
    const bool second = touched == dblSegundaColeta;
    if (q.field(second ? cSegundaColeta : cPosResultado).isNull())
        return;
    q.field(second ? cPosResultado : cSegundaColeta).setNull();
}

bool FieldExamGroup::refuse(QWidget *field, const QString &message)
{
    // Shown over the window, the focus moves to the field, and false is returned so check can
    // return the call directly.
    vetra::ui::messages().info(message, window());
    vetra::ui::focusField(field);
    return false;
}

bool FieldExamGroup::check()
{
    vetra::db::Query &q = *m_qryResultado;
    // When typing is not authorised or the row is not being edited, the check passes.
    if (!m_typesExams || !q.isEditing())
        return true;
    if (q.field(cMetodo).isNull())
        return refuse(dblMotodo, QStringLiteral("Falta informar o método."));
    if (q.field(cLote).isNull())
        return refuse(dblLote, QStringLiteral("Falta informar o lote."));
    if (q.field(cResultado).isNull())
        return refuse(dblResultado, QStringLiteral("Falta informar o resultado."));
    // The date is judged by its text: the empty mask "__/__/____" has no digit, so it counts as
    // missing.
    if (!dbeDataResultado->text().contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return refuse(dbeDataResultado, QStringLiteral("Falta informar a data do exame."));
    // Unless the result is "NR", one of the two must be set. exclusive keeps at most one, so
    // exactly one is expected.
    if (dblResultado->currentText().trimmed() != notPerformed && q.field(cSegundaColeta).isNull()
        && q.field(cPosResultado).isNull())
        return refuse(dblSegundaColeta, QStringLiteral("A segunda coleta ou o pós-resultado deve ser informado."));
    // A date that is no date stops the save here, before anything is written.
    try {
        // The ConversionError is rethrown after the focus moves to the date, so the caller's save
        // sees the failure.
        vetra::ui::FieldLink::updateRecord(q);
    } catch (const vetra::ui::ConversionError &) {
        vetra::ui::focusField(dbeDataResultado);
        throw;
    }
    return true;
}

void FieldExamGroup::write(vetra::db::Database &db, const SampleKey &sample, const QDateTime &serverTime, int user)
{
    vetra::db::Query &q = *m_qryResultado;
    if (!m_typesExams || !q.isOpen())
        return;
    // Pending means the current row still carries an applied-but-uncommitted change, such as one
    // from a rolled-back save. Such a row is written again even when it is not in edit.
    const bool pending = !q.isEmpty() && q.rowChange(q.row()) != vetra::db::Query::RowChange::None;
    if (!q.isEditing() && !pending)
        return;
    vetra::ui::FieldLink::updateRecord(q);
    // The widget values are copied into the row, then edit() reopens it so the key and audit
    // columns can be set.
    q.edit();
    // A row a rolled-back save already posted is still new to the database.
    const bool newRow = q.state() == vetra::db::Query::State::Insert
        || q.rowChange(q.row()) == vetra::db::Query::RowChange::Insert;
    if (newRow) {
        // Only a new row takes the sample's key columns and the insert stamp.
        q.field(QStringLiteral("Numinca")).setValue(sample.bulletin.numinca);
        q.field(QStringLiteral("Numdistrito")).setValue(sample.bulletin.numdistrito);
        q.field(QStringLiteral("Numboletim")).setValue(sample.bulletin.numboletim);
        q.field(QStringLiteral("Codamostra")).setValue(sample.codamostra.trimmed());
        vetra::framework::AuditColumns::stamp(q, true, serverTime, auditNames, user);
    }
    // Updates always get the modified stamp. A new row gets it only when it came from beginEdit,
    // not from startNew.
    if (!newRow || !m_newSample)
        vetra::framework::AuditColumns::stamp(q, false, serverTime, auditNames, user);
    try {
        if (newRow) {
            // FieldExam::insertNumbered supplies the Id_exame value and runs this callback to post
            // and apply the row.
            FieldExam::insertNumbered(db, [&q](qint64 key) {
                q.edit(); // after a clash the posted row is still the pending insert: number it again
                q.field(cIdExame).setValue(key);
                q.post();
                q.applyUpdates();
            });
        } else {
            q.post();
            q.applyUpdates();
        }
    } catch (...) {
        // On any failure the row goes back into edit, so the typed values stay for another try,
        // and the error is passed on.
        q.edit();
        throw;
    }
    // Editable until the caller commits, so a rollback leaves the row as typed.
    q.edit();
}

void FieldExamGroup::committed()
{
    vetra::db::Query &q = *m_qryResultado;
    if (!q.isOpen())
        return;
    // cancel ends the edit that write left open, and commitUpdates then settles the applied
    // changes, so write no longer finds them pending.
    q.cancel();
    q.commitUpdates();
}

} // namespace vetra::canine_survey
