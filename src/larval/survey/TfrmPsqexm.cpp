/*
 * Exam-results screen for the tubes collected at an inspected property, with the survey header
 * shown read-only. The bulletin number is the key. Leaving it finds the bulletin, and leaving the
 * sequence reads the property. The property must have a sample, and its block, unit type and
 * stored address are shown. Leaving the tube number reads the exam, and in include mode an
 * existing tube is refused. An aegypti count above zero opens the address group. SurveyExams
 * writes the address together with the exam and returns the address's as-read state, which
 * m_addressShown keeps for the next write; nullopt clears and closes the group. A hand-over from
 * the properties screen pre-fills the bulletin and property.
 */
#include "larval/survey/TfrmPsqexm.h"

#include "framework/FormBuilder.h"
#include "framework/LookupDecl.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/bulletin_parts/PropertyAddress.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::larval;

namespace {

// Compares the mode letter from vModo() with a literal such as "i".
bool isMode(const QString &mode, const char *which)
{
    return mode == QLatin1String(which);
}

} // namespace

// editable false: the header's names get no searches here.
TfrmPsqexm::TfrmPsqexm(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740110   -   Pesquisa - Resultado de Exames"), parent)
    , m_header(this, false)
{
    setObjectName(QStringLiteral("frmPsqexm"));

    auto *field = new QGroupBox(QStringLiteral("Atividade de campo "), this);
    edtNridequa = namedField<QLineEdit>(field, QStringLiteral("edtNridequa"));
    // Block and unit type are only filled from the property read in sequenceExit and are never
    // typed.
    edtNridequa->setReadOnly(true);
    cbxTpuniamo = namedField<QComboBox>(field, QStringLiteral("cbxTpuniamo"));
    // Only the first five of the survey unit types are offered. A stored type outside them finds
    // no index.
    cbxTpuniamo->addItems(UnitType::surveyItems().mid(0, 5));
    cbxTpuniamo->setEnabled(false);
    edtNrideamo = namedField<QLineEdit>(field, QStringLiteral("edtNrideamo"));
    vetra::framework::FormBuilder::grid(field)
        .row({{QStringLiteral("Nº do Quarteirão:"), edtNridequa},
              {QStringLiteral("Tipo Unidade Inspecionada:"), cbxTpuniamo}, {QStringLiteral("Seq.:"), edtNrideamo}});

    auto *sample = new QGroupBox(QStringLiteral("Coleta"), this);
    edtNrideexa = namedField<QLineEdit>(sample, QStringLiteral("edtNrideexa"));
    edtNridedep = namedField<QLineEdit>(sample, QStringLiteral("edtNridedep"));
    // The deposit name field is linked to the edtNridedep code field by name.
    // TDBLookUpEdit::foBeginWith is its search option.
    dleDsidedep = vetra::framework::makeLookupEdit(
        sample, {QStringLiteral("dleDsidedep"), 30, QStringLiteral("zk740020"), QStringLiteral("dsidedep"),
                 {QStringLiteral("dsidedep"), QStringLiteral("nridedep")}, QStringLiteral("nridedep"),
                 QStringLiteral("dsidedep"), QStringLiteral("edtNridedep"), TDBLookUpEdit::foBeginWith, true,
                 QStringLiteral("Descrição do Depósito")});
    cbxIdlocexa = namedField<QComboBox>(sample, QStringLiteral("cbxIdlocexa"));
    cbxIdlocexa->addItems(ExamLocation::items());
    cbxIdlocexa->setEnabled(false);
    edtNrlarexa = namedField<QLineEdit>(sample, QStringLiteral("edtNrlarexa"));
    vetra::framework::FormBuilder::grid(sample)
        .row({{QStringLiteral("Nº Tubito:"), edtNrideexa}, {QStringLiteral("Depósito:"), edtNridedep}, dleDsidedep})
        .row({{QStringLiteral("Local:"), cbxIdlocexa}, {QStringLiteral("Nº  Larvas:"), edtNrlarexa}});

    auto *result = new QGroupBox(QStringLiteral("Resultado"), this);
    edtNraegexa = namedField<QLineEdit>(result, QStringLiteral("edtNraegexa"));
    edtNralbexa = namedField<QLineEdit>(result, QStringLiteral("edtNralbexa"));
    edtNroutexa = namedField<QLineEdit>(result, QStringLiteral("edtNroutexa"));
    vetra::framework::FormBuilder::grid(result)
        .row({{QStringLiteral("Aedes aegypti:"), edtNraegexa}, {QStringLiteral("Aedes albopictus:"), edtNralbexa},
              {QStringLiteral("Outros:"), edtNroutexa}});

    // Address refusals go through the screen's refuse, so they behave like the other field
    // refusals. Finalizar and Cancelar are the address group's skip widgets.
    m_address = new PropertyAddress(
        this, {QStringLiteral("edtNrendenp"), QStringLiteral("edtDscomenp")}, PropertyAddress::NameSearch::Stretches,
        [this](QWidget *invalid, const QString &message) { refuse(invalid, message); }, {bitFinalizar, bitCancelar});

    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header.surveyGroup);
    column->addWidget(m_header.bulletinGroup);
    column->addWidget(field);
    auto *row = new QHBoxLayout;
    row->addWidget(sample);
    row->addWidget(result);
    column->addLayout(row);
    column->addWidget(m_address->group);

    // The bulletin number is the key field. Sequence and tube are data fields, but each has its
    // own leave handler below.
    setFields(m_header.edtNrideati,
              {edtNrideamo, edtNrideexa, edtNridedep, dleDsidedep, edtNrlarexa, edtNraegexa, edtNralbexa, edtNroutexa},
              fields);
    // Here Tab reaches the bulletin's week before its work date.
    vetra::framework::FormBuilder::tabOrder({m_header.edtNridesep, m_header.edtDsidesep, m_header.mseDtreaati});
    // The address is closed until an aegypti count above zero is left, or an exam with aegypti is
    // shown in change mode.
    m_address->setEnabled(false);
    // Each exit decides itself where the focus goes; going back to the keys checks nothing.
    const QList<QWidget *> skipped{bitFinalizar, bitCancelar};
    // Going back to the bulletin number does not read the sequence. The tube is not read when
    // going back to the sequence or the bulletin either.
    onLeave(edtNrideamo, [this] { sequenceExit(); return true; }, skipped + QList<QWidget *>{keyEdit()});
    onLeave(edtNrideexa, [this] { tubeExit(); return true; }, skipped + QList<QWidget *>{keyEdit(), edtNrideamo});
    // Only a valid count changes the address state. With 3 the group opens, with 0 it closes, and
    // with a non-number it stays as it was after the refusal.
    onLeave(edtNraegexa, [this] {
        if (countExit(edtNraegexa))
            m_address->setEnabled(vetra::ui::toInt(edtNraegexa) > 0);
        return true;
    }, skipped);
    // The other two counts are only checked to be numbers and do not touch the address.
    onLeave(edtNralbexa, [this] { countExit(edtNralbexa); return true; }, skipped);
    onLeave(edtNroutexa, [this] { countExit(edtNroutexa); return true; }, skipped);
    // Leaving the deposit code looks up its name into dleDsidedep.
    lookUpOnLeave(this, edtNridedep, dleDsidedep, skipped);
}

void TfrmPsqexm::firstShown()
{
    // The other-street state of the address is cleared before anything is shown.
    m_address->clearOtherStreet();
    m_header.showSurvey();
    const LarvalBulletinInProgress &h = bulletinInProgress();
    // The hand-over is only used when it carries a bulletin number.
    if (!h.nrideati.isEmpty()) {
        m_header.showHandOver(h);
        vetra::ui::showText(edtNrideamo, h.nrideamo);
        vetra::ui::showText(edtNridequa, h.cdquactm);
        // The unit type is matched by trimmed text. A type outside the five items gives index -1,
        // which shows nothing.
        cbxTpuniamo->setCurrentIndex(cbxTpuniamo->findText(h.tpuniamo.trimmed()));
    }
}

void TfrmPsqexm::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    // Only include and change type exam values. Delete and consult just show them.
    const bool typing = isMode(vModo(), "i") || isMode(vModo(), "a");
    for (QWidget *w : std::initializer_list<QWidget *>{edtNridedep, dleDsidedep, edtNrlarexa, edtNraegexa, edtNralbexa,
                                                      edtNroutexa})
        w->setEnabled(typing);
    // Every re-enable returns the focus to the bulletin number.
    m_header.edtNrideati->setFocus(Qt::OtherFocusReason);
}

void TfrmPsqexm::LimpaCampos()
{
    // dleDsidedep needs the cast to join the list of line edits.
    for (QLineEdit *e : {edtNrideexa, edtNridedep, static_cast<QLineEdit *>(dleDsidedep), edtNrlarexa})
        e->clear();
    // Counts start at "0" rather than blank, so untouched counts convert in typedExam.
    for (QLineEdit *e : {edtNraegexa, edtNralbexa, edtNroutexa})
        vetra::ui::showText(e, QStringLiteral("0"));
}

void TfrmPsqexm::showAddress(const std::optional<PositiveAddress> &address)
{
    // Clearing first means a property without an address shows an empty group, not the previous
    // one.
    m_address->clear();
    if (address)
        m_address->show(address->street, address->number, address->complement);
}

bool TfrmPsqexm::ValidaCampos()
{
    if (isBlank(m_header.edtNrideati))
        return refuse(m_header.edtNrideati, QStringLiteral("Número do Boletim Inválido"));
    if (isBlank(edtNrideamo))
        return refuse(edtNrideamo, QStringLiteral("Número de Ordem da Unidade Inspecionada Inválido"));
    if (isBlank(edtNrideexa))
        return refuse(edtNrideexa, QStringLiteral("Número do Exame Inválido"));
    if (isBlank(edtNridedep) || isBlank(dleDsidedep))
        return refuse(edtNridedep, QStringLiteral("depósito Inválido"));
    if (isBlank(edtNrlarexa))
        return refuse(edtNrlarexa, QStringLiteral("Número de Larvas Inválido"));
    // The address fields are only required when they are enabled, that is while the exam has
    // aegypti.
    if (m_address->edtNridelog->isEnabled() && isBlank(m_address->edtNridelog))
        return refuse(m_address->edtNridelog, QStringLiteral("Número do Logradouro Inválido"));
    if (m_address->dleDsIdelog->isEnabled() && isBlank(m_address->dleDsIdelog))
        return refuse(m_address->dleDsIdelog, QStringLiteral("Descrição do Logradouro Inválida"));
    if (m_address->number->isEnabled() && isBlank(m_address->number))
        return refuse(m_address->number, QStringLiteral("Número do Endereço Inválido"));
    if (m_address->complement->isEnabled() && isBlank(m_address->complement))
        return refuse(m_address->complement, QStringLiteral("Complemento do Endereço Inválido"));
    return true;
}

SurveyExam TfrmPsqexm::typedExam() const
{
    SurveyExam e;
    e.survey = m_header.survey();
    // Each toInt throws ConversionError on a field that is no number.
    e.bulletin = vetra::ui::toInt(m_header.edtNrideati);
    e.sequence = vetra::ui::toInt(edtNrideamo);
    e.tube = vetra::ui::toInt(edtNrideexa);
    e.deposit = vetra::ui::toInt(edtNridedep);
    e.larvae = vetra::ui::toInt(edtNrlarexa);
    e.aegypti = vetra::ui::toInt(edtNraegexa);
    e.albopictus = vetra::ui::toInt(edtNralbexa);
    e.others = vetra::ui::toInt(edtNroutexa);
    return e;
}

std::optional<PositiveAddress> TfrmPsqexm::typedAddress() const
{
    // A closed address group sends no address with the exam.
    if (!m_address->edtNridelog->isEnabled())
        return std::nullopt;
    return PositiveAddress{vetra::ui::toInt(m_address->edtNridelog),
                           vetra::ui::toInt(m_address->number), m_address->complement->text()};
}

void TfrmPsqexm::afterAddressStep(const std::optional<vetra::db::AsRead> &kept)
{
    // The returned state replaces the kept one. With none, the group is emptied and closed, and
    // the next exam asks for an address only after a new aegypti count.
    m_addressShown = kept;
    if (!kept) {
        m_address->clear();
        m_address->setEnabled(false);
    }
}

void TfrmPsqexm::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const SurveyExam exam = typedExam();
    const auto address = typedAddress();
    std::optional<vetra::db::AsRead> kept;
    try {
        // The insert gets the as-read state of the address shown, and returns the state to keep
        // afterwards.
        kept = SurveyExams::insert(queZPDR().database(), exam, address, m_addressShown);
    } catch (const vetra::db::DbError &e) {
        // A database error is shown with a generic save message, and the fields stay as typed.
        vetra::ui::messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), this);
        return;
    }
    afterAddressStep(kept);
    LimpaCampos();
    // The focus goes to the tube, so more tubes of the same property can be typed.
    edtNrideexa->setFocus(Qt::OtherFocusReason);
}

void TfrmPsqexm::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The exam's as-read state from tubeExit and the address's from sequenceExit or the last write
    // are passed along.
    const auto kept = SurveyExams::update(queZPDR().database(), typedExam(), typedAddress(), shownAsRead(), m_addressShown);
    afterAddressStep(kept);
    LimpaCampos();
    HabilitaCampos();
}

void TfrmPsqexm::ExcluiRegistro()
{
    const SurveyExam exam = typedExam();
    // Only the key parts of the typed exam are used for the delete. The returned address state is
    // handled the same way as after a write.
    const auto kept =
        SurveyExams::remove(queZPDR().database(), exam.survey, exam.bulletin, exam.sequence, exam.tube, shownAsRead());
    afterAddressStep(kept);
    LimpaCampos();
    // The same bulletin and property stay open for the next tube.
    for (QWidget *w : std::initializer_list<QWidget *>{m_header.edtNrideati, edtNrideamo, edtNrideexa})
        w->setEnabled(true);
    edtNrideexa->setFocus(Qt::OtherFocusReason);
}

void TfrmPsqexm::keyExit()
{
    QLineEdit *key = m_header.edtNrideati;
    // An empty key is refused with the focus left on the bulletin number.
    if (isBlank(key)) {
        refuse(key, QStringLiteral("Número da Atividade Inválida"));
        return;
    }
    vetra::db::Database &db = queZPDR().database();
    const auto bulletin = SurveyBulletins::find(db, m_header.survey(), vetra::ui::toInt(key));
    if (!bulletin) {
        refuse(key, QStringLiteral("Número da Atividade não Cadastrada"));
        return;
    }
    // The bulletin's header is shown and the focus moves on to the sequence.
    m_header.show(db, *bulletin);
    edtNrideamo->setFocus(Qt::OtherFocusReason);
}

void TfrmPsqexm::sequenceExit()
{
    if (isBlank(edtNrideamo)) {
        refuse(edtNrideamo, QStringLiteral("Número da Amostra Inválida"));
        return;
    }
    vetra::db::Database &db = queZPDR().database();
    const int survey = m_header.survey();
    // Both numbers come from fields left earlier, so toInt can still throw if they hold no number.
    const int bulletin = vetra::ui::toInt(m_header.edtNrideati);
    const int sequence = vetra::ui::toInt(edtNrideamo);
    const auto property = SurveyProperties::find(db, survey, bulletin, sequence);
    if (!property) {
        refuse(edtNrideamo, QStringLiteral("Amostra não cadastrada"));
        return;
    }
    // Exams only belong to properties where a sample was taken.
    if (!SampleTaken::taken(property->sample)) {
        refuse(edtNrideamo, QStringLiteral("Imóvel inspecionado sem Amostra"));
        return;
    }
    vetra::ui::showText(edtNridequa, property->block);
    // findText returns -1 for a unit type outside the five items, which leaves the combo empty.
    cbxTpuniamo->setCurrentIndex(cbxTpuniamo->findText(property->unitType));
    vetra::db::AsRead addressAsRead;
    const auto address = SurveyExams::address(db, survey, bulletin, sequence, &addressAsRead);
    // An address state is only kept when the property has a stored address. Otherwise
    // m_addressShown is emptied.
    m_addressShown = address ? std::optional(addressAsRead) : std::nullopt;
    showAddress(address);
    edtNrideexa->setFocus(Qt::OtherFocusReason);
}

void TfrmPsqexm::tubeExit()
{
    if (isBlank(edtNrideexa)) {
        refuse(edtNrideexa, QStringLiteral("Número da Etiqueta Inválido"));
        return;
    }
    vetra::db::AsRead examAsRead;
    const auto exam = SurveyExams::find(queZPDR().database(), m_header.survey(),
                                        vetra::ui::toInt(m_header.edtNrideati),
                                        vetra::ui::toInt(edtNrideamo), vetra::ui::toInt(edtNrideexa), &examAsRead);
    // When no exam is found, a default state replaces the one of a previous tube.
    setShownAsRead(exam ? examAsRead : vetra::db::AsRead());
    const bool including = isMode(vModo(), "i");
    // In include mode an existing tube is refused, and a missing tube is the new one to type. In
    // the other modes a missing tube is refused.
    if (exam && including) {
        refuse(edtNrideexa, QStringLiteral("Número da Etiqueta do Tubito já Cadastrada."));
        return;
    }
    if (!exam) {
        if (!including)
            refuse(edtNrideexa, QStringLiteral("Número da Etiqueta do Tubito não Cadastrada"));
        return;
    }
    vetra::ui::showText(edtNridedep, QString::number(exam->deposit));
    // The deposit name is looked up again from the code just shown.
    dleDsidedep->SearchByReturnField();
    vetra::ui::showText(edtNrlarexa, QString::number(exam->larvae));
    vetra::ui::showText(edtNraegexa, QString::number(exam->aegypti));
    vetra::ui::showText(edtNralbexa, QString::number(exam->albopictus));
    vetra::ui::showText(edtNroutexa, QString::number(exam->others));
    // The address is asked for while the tube shown has aegypti, as after typing its count.
    m_address->setEnabled(isMode(vModo(), "a") && exam->aegypti > 0);
    // Once an exam is shown, its tube number is locked, so the shown exam stays the one written.
    edtNrideexa->setEnabled(false);
    // Delete and consult lock the keys as well and go straight to Atualizar.
    if (isMode(vModo(), "e") || isMode(vModo(), "c")) {
        m_header.edtNrideati->setEnabled(false);
        edtNrideamo->setEnabled(false);
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmPsqexm::countExit(QLineEdit *count)
{
    try {
        // The value is only converted to check it. A ConversionError turns into a refusal, and the
        // function returns refuse's result.
        vetra::ui::toInt(count);
    } catch (const vetra::ui::ConversionError &) {
        return refuse(count, QStringLiteral("Valor Inválido"));
    }
    return true;
}
