/*
 * Keeps the daily bulletin headers of the session's treatment: an insert takes its number from
 * insertNumbered, while a change or a delete is given the row that keyExit read when the number
 * was left. keyExit opens the row through TreatmentHeader::openRow, records it with setShownAsRead
 * and shows it. Insert, change and consult store the bulletin in the shared bulletin in progress,
 * and every mode that goes through enables the button to the treated-places screen. Leaving the
 * date fills the epidemiological week, and ValidaCampos works that week out again before any save.
 */
#include "larval/treatment/TfrmIdentTrat.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/bulletin_parts/WorkDate.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/treatment/TreatmentHeader.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::larval::isBlank;
using vetra::larval::TreatmentType;
namespace treatment = vetra::larval::treatment;

// Builds both header groups in the typed look, plus the button to the places screen, which stays
// disabled until a mode goes through.
TfrmIdentTrat::TfrmIdentTrat(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740120   -   Identificação do Tratamento"), parent)
{
    setObjectName(QStringLiteral("frmIdentTrat"));
    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    m_header = new vetra::larval::TreatmentHeader(fields, vetra::larval::TreatmentHeader::Look::Typed);
    fieldsLayout->addWidget(m_header->campaignGroup);
    fieldsLayout->addWidget(m_header->bulletinGroup);
    bitAtivCampo = makeButton(QStringLiteral("bitAtivCampo"), QStringLiteral("Ativ. Campo"));
    fieldsLayout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitAtivCampo}));

    setFields(m_header->edtNrideatt, m_header->typedFields(), fields);
    bitAtivCampo->setEnabled(false);
    // No keyboard handler here: Enter does not move the focus.
    setFocusMove(vetra::ui::FocusMove::None);

    // Moving to finish, cancel or the places button skips the week and the name look-ups, so
    // leaving a half-typed form by those buttons raises no refusal.
    const QList<QWidget *> skip{bitFinalizar, bitCancelar, bitAtivCampo};
    onLeave(m_header->mseDtreaatt, [this] { mseDtreaattExit(); return true; }, skip);
    m_header->lookUpOnLeave(skip);
    // Cancel and finish disable the places button again, so the places screen is reached only
    // after a mode went through.
    connect(bitAtivCampo, &QPushButton::clicked, this, &TfrmIdentTrat::bitAtivCampoClick);
    for (QPushButton *b : {bitCancelar, bitFinalizar})
        connect(b, &QPushButton::clicked, this, [this] { bitAtivCampo->setEnabled(false); });

    // FormShow.
    m_header->showTreatment();
    m_header->showDistrictInProgress();
}

void TfrmIdentTrat::HabilitaCampos()
{
    // Insert ("i") gets its number from the insert, so the number field is closed and the focus
    // starts at the type; every other mode starts at the number. The data fields open only for
    // insert and change ("a").
    const QString mode = vModo();
    const bool editing = mode == QLatin1String("i") || mode == QLatin1String("a");
    m_header->edtNrideatt->setEnabled(mode != QLatin1String("i"));
    for (QWidget *w : dataFields())
        w->setEnabled(editing);
    // Only a supervisor session may pick another district, and only while editing; any other
    // session keeps the district put there by showDistrictInProgress.
    m_header->cbxNridedis->setEnabled(editing && vetra::larval::isSupervisor(vetra::framework::session()));
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
    if (mode == QLatin1String("i"))
        m_header->cbbTpidetra->setFocus(Qt::OtherFocusReason);
    else
        m_header->edtNrideatt->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::LimpaCampos()
{
    // Clears the typed codes and names, then shows the treatment and the district again, so the
    // next bulletin starts in the district of the bulletin in progress.
    const vetra::larval::TreatmentHeader &f = *m_header;
    for (QLineEdit *edit : {f.edtNrideatt, f.edtNrideaab, f.dleDsideaab, f.edtCdauxsan, f.dleDsauxsan, f.edtNridetur,
                            f.edtCdsupatt, f.supervisorName, f.edtNridesep, f.edtDsidesep})
        edit->clear();
    f.cbbTpidetra->setCurrentIndex(-1);
    m_header->showTreatment();
    m_header->showDistrictInProgress();
}

bool TfrmIdentTrat::ValidaCampos()
{
    // Checks run in tab order and stop at the first failure, with the focus on that field. A code
    // passes only when its looked-up name is shown as well, so a code with no match is refused.
    if (m_header->cbbTpidetra->currentIndex() < 0)
        return refuse(m_header->cbbTpidetra, QStringLiteral("Tipo de Tratamento não informado."));
    if (m_header->cbxNridedis->currentIndex() < 0)
        return refuse(m_header->cbxNridedis, QStringLiteral("Distrito Sanitário não informado."));
    if (isBlank(m_header->edtNrideaab) || isBlank(m_header->dleDsideaab))
        return refuse(m_header->edtNrideaab, QStringLiteral("Número da Área de Abrangência inválido."));
    if (isBlank(m_header->edtCdauxsan) || isBlank(m_header->dleDsauxsan))
        return refuse(m_header->edtCdauxsan, QStringLiteral("Código do Auxiliar Sanitário inválido."));
    if (isBlank(m_header->edtNridetur))
        return refuse(m_header->edtNridetur, QStringLiteral("Código da Turma não informado."));
    // A crew of 256 or more is refused only when the text is a number: "256" is refused and "255"
    // passes. "abc" gives toInt false and passes here, so header() throws for it.
    bool number = false;
    if (m_header->edtNridetur->text().trimmed().toInt(&number) >= 256 && number)
        return refuse(m_header->edtNridetur, QStringLiteral("Número máximo a ser informado para Turma é 255."));
    if (isBlank(m_header->edtCdsupatt) || isBlank(m_header->supervisorName))
        return refuse(m_header->edtCdsupatt, QStringLiteral("Código do Supervisor inválido."));
    // The week stored is the date's, worked out again: the date may have changed since it was left
    // (left while the server was gone, it got no week).
    return dateWeek();
}

treatment::Header TfrmIdentTrat::header() const
{
    using vetra::ui::toInt;
    // The district is the code behind the combo's text, the type index becomes its stored value,
    // and the typist is the session's agent.
    treatment::Header h;
    h.treatment = m_header->treatment();
    h.district = m_header->districtCode().toInt();
    h.type = TreatmentType::stored(m_header->cbbTpidetra->currentIndex());
    h.area = toInt(m_header->edtNrideaab);
    h.agent = toInt(m_header->edtCdauxsan);
    h.crew = toInt(m_header->edtNridetur);
    h.supervisor = toInt(m_header->edtCdsupatt);
    h.week = toInt(m_header->edtNridesep);
    h.date = m_header->mseDtreaatt->date();
    if (!h.date.isValid())
        throw vetra::ui::ConversionError(
            QStringLiteral("'%1' não é uma data válida").arg(m_header->mseDtreaatt->text()));
    h.typist = vetra::framework::session().vCdauxsan2;
    return h;
}

void TfrmIdentTrat::handOver()
{
    // TreatmentHeader stores every field except the type, so the type index is added here.
    vetra::larval::LarvalBulletinInProgress &b = vetra::larval::bulletinInProgress();
    m_header->storeHandOver(b);
    b.tpidetra = m_header->cbbTpidetra->currentIndex();
}

void TfrmIdentTrat::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // header() runs first, so a field that fails to convert throws before the hand-over or the
    // insert.
    const treatment::Header h = header();
    handOver();
    bitAtivCampo->setEnabled(true);
    vetra::db::Database &db = queZPDR().database();
    // insertNumbered is given the treatment's highest bulletin and an insert that shows the number
    // it gets before inserting the header with it; it returns nothing when the insert does not go
    // through, and the number field is then cleared.
    const std::optional<qint64> number = insertNumbered(
        QStringLiteral("zk740011"), [&] { return treatment::highestBulletin(db, h.treatment); },
        [&](qint64 n) {
            vetra::ui::showText(m_header->edtNrideatt, QString::number(n));
            treatment::insertHeader(db, h, n);
        });
    if (!number) {
        m_header->edtNrideatt->clear();
        return;
    }
    // The hand-over read the number field before the number was shown, so the new number is put
    // into the bulletin in progress here.
    vetra::larval::bulletinInProgress().nrideatt = QString::number(*number);
    info(QStringLiteral("Nº do Boletim: ") + QString::number(*number));
    // After clearing, the district shown is the one just handed over.
    LimpaCampos();
    m_header->cbbTpidetra->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    treatment::Header h = header();
    h.bulletin = vetra::ui::toInt(m_header->edtNrideatt);
    handOver();
    bitAtivCampo->setEnabled(true);
    // The update gets the new header and the header columns of the row as keyExit read it.
    treatment::updateHeader(queZPDR().database(), h, shownAsRead().only(treatment::headerColumns()));
    LimpaCampos();
    // After a change the number opens again and takes the focus, ready for the next bulletin.
    HabilitaCampos();
}

void TfrmIdentTrat::ExcluiRegistro()
{
    // The places button is enabled before the delete, so it stays enabled when the delete is
    // refused.
    bitAtivCampo->setEnabled(true);
    const int bulletin = vetra::ui::toInt(m_header->edtNrideatt);
    // A false return is told as a bulletin with field activity; the fields then stay as they are.
    if (!treatment::deleteHeader(queZPDR().database(), m_header->treatment(), bulletin,
                                 shownAsRead().only(treatment::headerColumns()))) {
        info(QStringLiteral("Boletim com Atividade de Campo cadastrada não pode ser excluído."));
        return;
    }
    LimpaCampos();
    HabilitaCampos();
}

void TfrmIdentTrat::ConsultaRegistro()
{
    // Consult saves nothing, but it hands the bulletin over so the places screen can work on it.
    handOver();
    bitAtivCampo->setEnabled(true);
}

void TfrmIdentTrat::showRecord(vetra::db::Query &query)
{
    m_header->show(query);
}

void TfrmIdentTrat::keyExit()
{
    // Leaving the number toward the places button does nothing, so the bulletin already handed
    // over reaches that screen unchanged.
    if (QApplication::focusWidget() == bitAtivCampo)
        return;
    if (isBlank(m_header->edtNrideatt)) {
        refuse(m_header->edtNrideatt, QStringLiteral("Número do Boletim inválido."));
        return;
    }
    vetra::db::Query &q = queZPDR();
    // The read row is cleared first, so a refused number leaves no earlier row for a change or a
    // delete to use.
    setShownAsRead({});
    if (!m_header->openRow(q)) {
        refuse(m_header->edtNrideatt, QStringLiteral("Número do Boletim não cadastrado."));
        return;
    }
    setShownAsRead(vetra::db::AsRead::fromCurrentRow(q, q.fieldNames()));
    showRecord(q);
    q.close();
    // The number is locked once a row is shown, so the row that was read stays the one edited.
    m_header->edtNrideatt->setEnabled(false);
    const QString mode = vModo();
    // When ownsDistrictIndex refuses the district shown, the bulletin can still be seen but not
    // changed, and the way to the places screen is closed; the focus goes to cancel.
    if (!vetra::larval::ownsDistrictIndex(vetra::framework::session(), m_header->cbxNridedis->currentIndex())) {
        for (QWidget *w : dataFields())
            w->setEnabled(false);
        bitAtualizar->setEnabled(false);
        bitAtivCampo->setEnabled(false);
        info(QStringLiteral("Operação não Permitida para este Perfil de Usuário. Distrito Sanitário não é o de entrada "
                            "no Sistema."));
        bitCancelar->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Change goes to the type for editing; the other modes go to the update button to confirm.
    if (mode == QLatin1String("a"))
        m_header->cbbTpidetra->setFocus(Qt::OtherFocusReason);
    else
        bitAtualizar->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::mseDtreaattExit()
{
    dateWeek();
}

bool TfrmIdentTrat::dateWeek()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // workWeek checks the date against the session's treatment start and end and finds its week;
    // when it fails, its refusal is one of the three texts passed in.
    const vetra::larval::WorkWeek w = vetra::larval::workWeek(
        queZPDR().database(), *m_header->mseDtreaatt, s.vDtinitra, s.vDtfintra,
        {QStringLiteral("Data inválida."), QStringLiteral("Data fora do intervalo de data do Tratamento."),
         QStringLiteral("Semana Epidemiológica não cadastrada para data informada.")});
    // A refusal leaves the week fields as they were.
    if (!w.week)
        return refuse(m_header->mseDtreaatt, w.refusal);
    vetra::ui::showText(m_header->edtNridesep, QString::number(w.week->number));
    vetra::ui::showText(m_header->edtDsidesep, w.week->label);
    return true;
}

void TfrmIdentTrat::bitAtivCampoClick()
{
    vetra::framework::screens().open(QStringLiteral("TfrmAtvcmptra"), this);
}
