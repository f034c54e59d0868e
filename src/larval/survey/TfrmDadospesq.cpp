/*
 * Header screen for the daily bulletins of the current survey, built on ModeButtonScreen with an
 * editable SurveyHeader whose name fields look themselves up. vModo() gives the mode letter: "i"
 * include, "e" delete, "c" consult, and another letter for changes. In include mode the bulletin
 * number cannot be typed, because IncluiRegistro assigns it. In the other modes keyExit finds the
 * typed bulletin, checks that its district belongs to the session, shows it and records its
 * as-read state for update and remove. Atualizar is rewired so that the hand-over is stored and
 * Ativ. Campo is enabled before the mode's routine runs. Ativ. Campo opens the
 * inspected-properties screen, and leaving the date fills the week.
 */
#include "larval/survey/TfrmDadospesq.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/WorkDate.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::larval;

namespace {

// Whether the session's user is a supervisor. Only a supervisor may choose the district of a new
// bulletin.
bool isSup()
{
    return isSupervisor(vetra::framework::session());
}

} // namespace

// editable true gives the agent, area and supervisor names their searches.
TfrmDadospesq::TfrmDadospesq(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740100   -   Identificação da Pesquisa"), parent)
    , m_header(this, true)
{
    setObjectName(QStringLiteral("frmDadospesq"));

    bitAtivCampo = makeButton(QStringLiteral("bitAtivCampo"), QStringLiteral("Ativ. Campo"));
    // Ativ. Campo stays off until Atualizar has been pressed. Cancelar and Finalizar turn it off
    // again.
    bitAtivCampo->setEnabled(false);

    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header.surveyGroup);
    column->addWidget(m_header.bulletinGroup);
    column->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitAtivCampo}));

    const SurveyHeader &h = m_header;
    // The week fields are not data fields. They are only filled by dateWeek from the date.
    setFields(h.edtNrideati,
              {h.cbxCddisoco, h.edtNrideaab, h.dleDsideaab, h.edtCdauxsan, h.dleDsauxsan, h.edtNridetur, h.edtCdsupati,
               h.dleDssupati, h.mseDtreaati},
              fields);
    // Each exit decides itself where the focus goes.
    const QList<QWidget *> skipped{bitFinalizar, bitCancelar, bitAtivCampo};
    // The handler returns true, so the focus may leave even when dateWeek refuses. The refusal
    // itself moves the focus back to the date.
    onLeave(h.mseDtreaati, [this] { dateExit(); return true; }, skipped);
    // Leaving a header code looks up its name, except when the focus goes to one of the skipped
    // buttons.
    m_header.lookUpOnLeave(this, skipped);

    // bitAtualizar runs the base's handler, which calls the mode's routine; the hand-over and
    // "Ativ. Campo" come first.
    disconnect(bitAtualizar, &QPushButton::clicked, nullptr, nullptr);
    connect(bitAtualizar, &QPushButton::clicked, this, &TfrmDadospesq::atualizar);
    // Closing the mode takes the access to the properties screen away again.
    connect(bitCancelar, &QPushButton::clicked, this, [this] { bitAtivCampo->setEnabled(false); });
    connect(bitFinalizar, &QPushButton::clicked, this, [this] { bitAtivCampo->setEnabled(false); });
    // Sair stays available while a mode is open.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitExcluir, bitConsultar})
        connect(mode, &QPushButton::clicked, this, [this] { bitSair->setEnabled(true); });
    // The properties screen opens as a child of this one. The bulletin reaches it through
    // bulletinInProgress, stored in atualizar.
    connect(bitAtivCampo, &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmAtvcmppsc"), this); });
}

void TfrmDadospesq::firstShown()
{
    m_header.showSurvey();
    // The district index comes from the hand-over or else from the session. An index past the end
    // of the list selects nothing: with 5 districts, index 7 gives -1, which ValidaCampos refuses.
    const int index = bulletinInProgress().districtIndexOr(vetra::framework::session());
    m_header.cbxCddisoco->setCurrentIndex(index < m_header.cbxCddisoco->count() ? index : -1);
}

void TfrmDadospesq::focusStart()
{
    // The district can only take the focus when it is enabled, that is in include mode for a
    // supervisor. Otherwise typing starts at the area.
    if (m_header.cbxCddisoco->isEnabled())
        m_header.cbxCddisoco->setFocus(Qt::OtherFocusReason);
    else
        m_header.edtNrideaab->setFocus(Qt::OtherFocusReason);
}

void TfrmDadospesq::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    const SurveyHeader &h = m_header;
    const QString mode = vModo();
    // The district is only chosen when a bulletin is created. A change keeps the stored one.
    h.cbxCddisoco->setEnabled(mode == QLatin1String("i") && isSup());
    // In include mode the number is assigned on insert, so the field is closed. The other modes
    // need it to find the bulletin.
    h.edtNrideati->setEnabled(mode != QLatin1String("i"));
    // Delete and consult only show the bulletin, so every data field is closed.
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        for (QWidget *w : dataFields())
            w->setEnabled(false);
    }
    if (mode == QLatin1String("i"))
        focusStart();
    else
        h.edtNrideati->setFocus(Qt::OtherFocusReason);
}

void TfrmDadospesq::LimpaCampos()
{
    // The district and the date stay for the next bulletin.
    m_header.clearBulletin();
}

bool TfrmDadospesq::ValidaCampos()
{
    const SurveyHeader &h = m_header;
    // Spaces only count as blank.
    auto blank = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    if (h.cbxCddisoco->currentIndex() < 0)
        return refuse(h.cbxCddisoco, QStringLiteral("Número do Distrito inválido"));
    // A code counts as filled only when its name field next to it is filled too, as after a
    // successful lookup.
    if (blank(h.edtNrideaab) || blank(h.dleDsideaab))
        return refuse(h.edtNrideaab, QStringLiteral("Número da área de abrangência inválido"));
    if (blank(h.edtCdauxsan) || blank(h.dleDsauxsan))
        return refuse(h.edtCdauxsan, QStringLiteral("Código do aux.sanitário Inválido"));
    if (blank(h.edtNridetur))
        return refuse(h.edtNridetur, QStringLiteral("Código da turma Inválido"));
    // The crew must fit below 256. A value of 255 passes and 300 is refused. A non-number throws
    // ConversionError from toInt.
    if (vetra::ui::toInt(h.edtNridetur) >= 256)
        return refuse(h.edtNridetur, QStringLiteral("Número máximo a ser Informado para Turma é 255"));
    if (blank(h.edtCdsupati) || blank(h.dleDssupati))
        return refuse(h.edtCdsupati, QStringLiteral("Código do supervisor/ativ Inválido"));
    // The week stored is the date's, worked out again: the date may have changed since it was left
    // (left while the server was gone, it got no week).
    return dateWeek();
}

SurveyBulletin TfrmDadospesq::typedBulletin(int number) const
{
    const SurveyHeader &h = m_header;
    SurveyBulletin b;
    // Every numeric field goes through toInt, so a field that is no number throws before anything
    // is written.
    b.survey = h.survey();
    b.number = number;
    b.district = h.districtCode();
    b.area = vetra::ui::toInt(h.edtNrideaab);
    b.agent = vetra::ui::toInt(h.edtCdauxsan);
    b.crew = vetra::ui::toInt(h.edtNridetur);
    b.supervisor = vetra::ui::toInt(h.edtCdsupati);
    b.week = vetra::ui::toInt(h.edtNridesep);
    b.workDate = h.mseDtreaati->date();
    // A date that does not parse is refused in the same way as a bad number, with the date widget
    // attached to the error.
    if (!b.workDate.isValid())
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(h.mseDtreaati->text()), h.mseDtreaati);
    return b;
}

void TfrmDadospesq::atualizar()
{
    // The hand-over is taken before carryOutMode, because the mode routines end with LimpaCampos,
    // which clears the header. A deleted bulletin is not handed over.
    if (vModo() != QLatin1String("e"))
        m_header.storeHandOver(bulletinInProgress());
    bitAtivCampo->setEnabled(true);
    // carryOutMode runs the routine of the open mode, such as IncluiRegistro or ExcluiRegistro.
    carryOutMode();
}

void TfrmDadospesq::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    vetra::db::Database &db = queZPDR().database();
    // Everything typed converts before a number is taken.
    SurveyBulletin bulletin = typedBulletin(0);
    // The typing date and the session's typist code are stored with the bulletin.
    const QDate typed = typingDate(db);
    const int typist = vetra::framework::session().vCdauxsan2;
    // insertNumbered gets the survey's highest bulletin number through the first callback, then
    // writes the row through the second with the number it picked. That number is copied into the
    // bulletin first. nullopt means nothing was stored.
    const auto number = insertNumbered(
        QStringLiteral("zk740002"), [&] { return SurveyBulletins::highest(db, bulletin.survey); },
        [&](qint64 n) {
            bulletin.number = int(n);
            SurveyBulletins::insert(db, bulletin, typist, typed);
        });
    if (!number)
        return;
    // The hand-over was stored before the insert, with no number yet, so the new number is added
    // to it here.
    vetra::ui::showText(m_header.edtNrideati, QString::number(*number));
    bulletinInProgress().nrideati = QString::number(*number);
    info(QStringLiteral("Nº do Boletim: ") + QString::number(*number));
    // LimpaCampos keeps the district and the date, so the next bulletin of the same day only needs
    // the rest typed.
    LimpaCampos();
    focusStart();
}

void TfrmDadospesq::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    vetra::db::Database &db = queZPDR().database();
    // A change keeps the number typed in the key field.
    const SurveyBulletin bulletin = typedBulletin(vetra::ui::toInt(m_header.edtNrideati));
    SurveyBulletins::update(db, bulletin, vetra::framework::session().vCdauxsan2, typingDate(db), shownAsRead());
    LimpaCampos();
    HabilitaCampos();
}

void TfrmDadospesq::ExcluiRegistro()
{
    vetra::db::Database &db = queZPDR().database();
    // A false result means the bulletin has field activities, as the message says. Nothing is
    // removed.
    if (!SurveyBulletins::remove(db, m_header.survey(), vetra::ui::toInt(m_header.edtNrideati), shownAsRead())) {
        refuse(bitAtualizar, QStringLiteral("Boletim possui Atividades de Campo cadastradas. Exclusão não permitida."));
        return;
    }
    LimpaCampos();
    HabilitaCampos();
}

void TfrmDadospesq::keyExit()
{
    QLineEdit *key = m_header.edtNrideati;
    // In include mode there is no number to find. A leave towards Ativ. Campo checks nothing
    // either.
    if (QApplication::focusWidget() == bitAtivCampo || vModo() == QLatin1String("i"))
        return;
    if (key->text().trimmed().isEmpty()) {
        refuse(key, QStringLiteral("Número do Boletim Inválido"));
        return;
    }
    vetra::db::Database &db = queZPDR().database();
    vetra::db::AsRead asRead;
    const auto bulletin = SurveyBulletins::find(db, m_header.survey(), vetra::ui::toInt(key), &asRead);
    // The as-read state is recorded before the found check, so update and remove always use the
    // latest read.
    setShownAsRead(asRead);
    if (!bulletin) {
        refuse(key, QStringLiteral("Número do Boletim não Cadastrado"));
        return;
    }
    // A bulletin of another district is refused, and Atualizar is closed so that no mode can act
    // on it.
    if (!ownsDistrict(vetra::framework::session(), bulletin->district)) {
        bitAtualizar->setEnabled(false);
        refuse(key, QStringLiteral("Boletim não Pertence ao Distrito Sanitário"));
        return;
    }
    m_header.show(db, *bulletin);
    // Once a bulletin is shown, its number is locked. HabilitaCampos opens it again outside
    // include mode.
    key->setEnabled(false);
    bitAtualizar->setEnabled(true);
    // Delete and consult have nothing to type, so the focus goes straight to Atualizar.
    if (vModo() == QLatin1String("e") || vModo() == QLatin1String("c"))
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    else
        focusStart();
}

void TfrmDadospesq::dateExit()
{
    // The result is not needed here. A refusal has already been shown by dateWeek.
    dateWeek();
}

bool TfrmDadospesq::dateWeek()
{
    const auto &s = vetra::framework::session();
    // The date is checked against the survey's start and end dates from the session. The three
    // texts are the refusals for an invalid date, a date out of range and a date with no
    // epidemiological week.
    const WorkWeek w = workWeek(queZPDR().database(), *m_header.mseDtreaati, s.vDtinipes, s.vDtfimpes,
                                {QStringLiteral("Data Inválida"),
                                 QStringLiteral("Data fora do intervalo de data da Pesquisa"),
                                 QStringLiteral("Semana Epidemiológica não Cadastrada para Data Informada")});
    // With no week, the week fields keep whatever they showed before.
    if (!w.week)
        return refuse(m_header.mseDtreaati, w.refusal);
    vetra::ui::showText(m_header.edtNridesep, QString::number(w.week->number));
    vetra::ui::showText(m_header.edtDsidesep, w.week->label);
    return true;
}
