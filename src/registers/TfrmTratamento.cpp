/*
 * Builds the treatment campaign register: a number edit, a description lookup over zk740010, an
 * origin combo, a start and an end day, and a larval survey picked through a second lookup over
 * zk740001. Choosing a description hands the lookup's row to showRecord, which fills the origin,
 * the days and the survey. Leaving the number runs the same lookup by its return field. The mode
 * methods write zk740010 through queZPDR() and, once the statement succeeds, copy the number,
 * description and days into the session through makeCurrent. Leaving a day or the survey number is
 * caught by eventFilter, which runs the day warnings or the survey lookup.
 */
#include "registers/TfrmTratamento.h"

#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "shell/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

using vetra::ui::DateEdit;

namespace {

// Descriptions are kept in capitals, as typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and accepts it whatever it holds, so typed or pasted lower
    // case lands in the field in capitals and no input is ever rejected.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

DateEdit *dayEdit(QWidget *parent, const QString &name)
{
    auto *edit = new DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The day as the statement needs it: a blank day does not convert either.
QDate dayOf(const DateEdit *edit)
{
    // The thrown ConversionError quotes the edit's raw text, for example '31/02/2001' não é uma
    // data válida, so the user sees what was typed.
    const QDate day = edit->date();
    if (!day.isValid())
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(edit->text()));
    return day;
}

// A null date for a blank or unconvertible day.
QDate validDay(const DateEdit *edit)
{
    // Used by the warnings and by makeCurrent, where a bad day must not throw: a ConversionError
    // from date() becomes the null date that the callers test with isValid().
    try {
        return edit->date();
    } catch (const vetra::ui::ConversionError &) {
        return {};
    }
}

// The first day the service recorded campaigns.
const QDate implantacao(1998, 1, 1);

} // namespace

TfrmTratamento::TfrmTratamento(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740051   -   Tratamento Antivetorial"), parent)
{
    setObjectName(QStringLiteral("frmTratamento"));
    // The base class supplies the OK, Cancel and Finish buttons; only their captions are set here.
    bitAtualizar->setText(QStringLiteral("&OK"));
    bitCancelar->setText(QStringLiteral("&Cancelar"));
    bitFinalizar->setText(QStringLiteral("&Finalizar"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridetra = new QLineEdit(group);
    edtNridetra->setObjectName(QStringLiteral("edtNridetra"));
    // The description lookup lists rows from zk740010 whose description begins with what was typed
    // (foBeginWith), sorted by description. Its return field nridetra goes into the edit named
    // edtNridetra, which is how keyExit finds a campaign by number.
    dleDsidetra = new TDBLookUpEdit(group);
    dleDsidetra->setObjectName(QStringLiteral("dleDsidetra"));
    dleDsidetra->setMaxLength(40);
    dleDsidetra->setValidator(new UpperCase(dleDsidetra));
    dleDsidetra->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDsidetra->setTableName(QStringLiteral("dbo.zk740010"));
    dleDsidetra->setLookUpField(QStringLiteral("dsidetra"));
    // The listed fields must include every column showRecord reads from the lookup's row
    // (tporitra, dtinitra, dtfintra, nridepes), because the row handed over is the lookup's own
    // query.
    dleDsidetra->setListFields({QStringLiteral("dsidetra"), QStringLiteral("nridetra"), QStringLiteral("tporitra"),
                                QStringLiteral("dtinitra"), QStringLiteral("dtfintra"), QStringLiteral("nridepes")});
    dleDsidetra->setReturnField(QStringLiteral("nridetra"));
    dleDsidetra->setSortField(QStringLiteral("dsidetra"));
    dleDsidetra->setEditName(QStringLiteral("edtNridetra"));
    dleDsidetra->setFilterOption(TDBLookUpEdit::foBeginWith);
    // Selecting a row hands the lookup's current query row to showRecord; a lookup without a query
    // row shows nothing.
    dleDsidetra->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery())
            showRecord(*row);
    });
    cbbTporitra = new QComboBox(group);
    cbbTporitra->setObjectName(QStringLiteral("cbbTporitra"));
    // Three fixed origins and no editing: currentText() is empty only when no item is selected,
    // and ValidaCampos refuses that case.
    cbbTporitra->addItems({QStringLiteral("Denuncia"), QStringLiteral("PE"), QStringLiteral("Pos LI")});

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDtinitra = dayEdit(period, QStringLiteral("mseDtinitra"));
    mseDtfintra = dayEdit(period, QStringLiteral("mseDtfintra"));
    days->addWidget(makeLabel(QStringLiteral("Inícial:"), mseDtinitra));
    days->addWidget(mseDtinitra);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDtfintra));
    days->addWidget(mseDtfintra);

    auto *survey = new QGroupBox(QStringLiteral("Pesquisa Larvária"), group);
    auto *surveyGrid = new QGridLayout(survey);
    edtNridepes = new QLineEdit(survey);
    edtNridepes->setObjectName(QStringLiteral("edtNridepes"));
    // The same lookup pattern over zk740001 serves the larval survey; its return field fills
    // edtNridepes.
    dleDsidepes = new TDBLookUpEdit(survey);
    dleDsidepes->setObjectName(QStringLiteral("dleDsidepes"));
    dleDsidepes->setMaxLength(40);
    dleDsidepes->setValidator(new UpperCase(dleDsidepes));
    dleDsidepes->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDsidepes->setTableName(QStringLiteral("dbo.zk740001"));
    dleDsidepes->setLookUpField(QStringLiteral("dsidepes"));
    dleDsidepes->setListFields({QStringLiteral("dsidepes"), QStringLiteral("nridepes")});
    dleDsidepes->setReturnField(QStringLiteral("nridepes"));
    dleDsidepes->setSortField(QStringLiteral("dsidepes"));
    dleDsidepes->setEditName(QStringLiteral("edtNridepes"));
    dleDsidepes->setFilterOption(TDBLookUpEdit::foBeginWith);
    surveyGrid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridepes), 0, 0);
    surveyGrid->addWidget(edtNridepes, 0, 1);
    surveyGrid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDsidepes), 1, 0);
    surveyGrid->addWidget(dleDsidepes, 1, 1);
    surveyGrid->setColumnStretch(1, 1);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridetra), 0, 0);
    grid->addWidget(edtNridetra, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDsidetra), 1, 0);
    grid->addWidget(dleDsidetra, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Origem:"), cbbTporitra), 2, 0);
    grid->addWidget(cbbTporitra, 2, 1);
    grid->addWidget(period, 3, 0, 1, 2);
    grid->addWidget(survey, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // setFields gives the base class the key edit and the fields its mode handling works on, all
    // inside group.
    setFields(edtNridetra, {dleDsidetra, cbbTporitra, mseDtinitra, mseDtfintra, edtNridepes, dleDsidepes}, group);
    // The screen opens with both days blank.
    mseDtinitra->setDate(QDate());
    mseDtfintra->setDate(QDate());
    // The two days and the survey number are watched for FocusOut in eventFilter, with this screen
    // as the filter.
    mseDtinitra->installEventFilter(this);
    mseDtfintra->installEventFilter(this);
    edtNridepes->installEventFilter(this);
}

void TfrmTratamento::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    // Modes are one-letter strings from the base: "i" is insert, while "e" and "c" are the delete
    // and consult modes, where a campaign is only shown before OK.
    const QString mode = vModo();
    if (mode == QLatin1String("i")) {
        // On insert the number is taken by IncluiRegistro and not typed, so work starts at the
        // description.
        edtNridetra->setEnabled(false);
        dleDsidetra->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        // In these modes only the number and the description stay open, so a campaign can be
        // picked but not edited.
        for (QWidget *field : std::initializer_list<QWidget *>{cbbTporitra, mseDtinitra, mseDtfintra, edtNridepes, dleDsidepes})
            field->setEnabled(false);
    }
    // Every mode but insert starts at the number, whose exit runs keyExit.
    edtNridetra->setFocus(Qt::OtherFocusReason);
}

// The days keep their values.
void TfrmTratamento::LimpaCampos()
{
    // The days are saved as text, so a half-typed or invalid day survives the base clear exactly
    // as typed.
    const QString start = mseDtinitra->text();
    const QString end = mseDtfintra->text();
    ModeButtonScreen::LimpaCampos();
    mseDtinitra->setText(start);
    mseDtfintra->setText(end);
}

bool TfrmTratamento::ValidaCampos()
{
    // refuse shows the message, moves the focus to the field at fault and yields false for
    // ValidaCampos to return.
    auto refuse = [this](const QString &text, QWidget *field) {
        info(text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only the description and the origin are checked here; the days and the survey are checked by
    // their conversions in the write methods.
    if (dleDsidetra->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição do Tratamento Antivetorial Inválida"), dleDsidetra);
    if (cbbTporitra->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Origem de Tratamento Antivetorial Inválido"), cbbTporitra);
    return true;
}

void TfrmTratamento::IncluiRegistro()
{
    // A refusal leaves every field as typed and takes no number.
    if (!ValidaCampos())
        return;
    // Conversions first: a day or survey that does not convert stops OK before a number is taken.
    const QDate start = dayOf(mseDtinitra);
    const QDate end = dayOf(mseDtfintra);
    const int survey = vetra::ui::toInt(edtNridepes->text());
    // This keeps whatever was in the number edit before the tried number overwrote it, so it can
    // be put back if no number is kept.
    const QString typedKey = edtNridetra->text();
    const auto number = insertNumbered(
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("select max(nridetra) as COLUMN1 from ZK740010"));
            q.open();
            const qint64 highest = q.field(QStringLiteral("COLUMN1")).asInt64();
            q.close();
            return highest;
        },
        [&, this](qint64 n) {
            // The number being tried shows in the key edit while the insert runs.
            edtNridetra->setText(QString::number(n));
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("insert into ZK740010 (nridetra,dsidetra,tporitra,dtinitra,dtfintra,nridepes)"));
            q.add(QStringLiteral("values (:pnridetra,:pdsidetra,:ptporitra,:pdtinitra,:pdtfintra,:pnridepes)"));
            q.bind(QStringLiteral("pnridetra"), n);
            q.bind(QStringLiteral("pdsidetra"), dleDsidetra->text());
            q.bind(QStringLiteral("ptporitra"), cbbTporitra->currentText());
            // start, end and survey are the values converted before insertNumbered, captured by
            // reference.
            q.bind(QStringLiteral("pdtinitra"), start);
            q.bind(QStringLiteral("pdtfintra"), end);
            q.bind(QStringLiteral("pnridepes"), survey);
            q.exec();
        });
    // An empty result means no number was kept: the key edit goes back to what was typed, and the
    // fields stay for another OK.
    if (!number) {
        edtNridetra->setText(typedKey);
        return;
    }
    // After success the campaign becomes the session's current one and the key is saved before the
    // fields are cleared. The days stay (see LimpaCampos), and the focus returns to the
    // description for the next campaign.
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    dleDsidetra->setFocus(Qt::OtherFocusReason);
}

void TfrmTratamento::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The trimmed key text is converted to int for the where clause and kept as text for
    // makeCurrent.
    const QString number = edtNridetra->text().trimmed();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740010 set tporitra=:ptporitra,dsidetra=:pdsidetra,"));
    q.add(QStringLiteral("dtinitra=:pdtinitra,dtfintra=:pdtfintra,nridepes=:pnridepes where nridetra=:pnridetra"));
    q.bind(QStringLiteral("ptporitra"), cbbTporitra->currentText());
    q.bind(QStringLiteral("pdsidetra"), dleDsidetra->text());
    // dayOf and toInt run while binding, so a blank or unconvertible day or survey throws before
    // exec and nothing is written.
    q.bind(QStringLiteral("pdtinitra"), dayOf(mseDtinitra));
    q.bind(QStringLiteral("pdtfintra"), dayOf(mseDtfintra));
    q.bind(QStringLiteral("pnridepes"), vetra::ui::toInt(edtNridepes->text()));
    q.bind(QStringLiteral("pnridetra"), vetra::ui::toInt(number));
    // A campaign that no longer exists does not become the current one.
    if (q.exec() > 0)
        makeCurrent(number);
    // Clears the fields, restores the saved key and reapplies the mode's enabled state, ready for
    // the next number.
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridetra->setFocus(Qt::OtherFocusReason);
}

void TfrmTratamento::ExcluiRegistro()
{
    // There is no ValidaCampos here: the row with the number in the edit is deleted, and the
    // session's current campaign is left as it was.
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740010 where nridetra = :pnridetra"));
    q.bind(QStringLiteral("pnridetra"), vetra::ui::toInt(edtNridetra->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNridetra->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the campaign shown becomes the current one.
void TfrmTratamento::ConsultaRegistro()
{
    // The description is filled only when the number's lookup found the campaign, so an unknown
    // number makes nothing current.
    const QString number = edtNridetra->text().trimmed();
    if (!number.isEmpty() && !dleDsidetra->text().isEmpty())
        makeCurrent(number);
}

// The number is looked up through the description lookup, whose selection fills the rest.
void TfrmTratamento::keyExit()
{
    // A blank number leaves the screen as it is. Otherwise the description lookup searches by its
    // return field, nridetra, using the value in edtNridetra, and its selection handler fills the
    // rest through showRecord.
    if (edtNridetra->text().trimmed().isEmpty())
        return;
    dleDsidetra->SearchByReturnField();
}

// Unused: keyExit goes through the description lookup.
void TfrmTratamento::selectByKey(vetra::db::Query &query)
{
    query.add(QStringLiteral("select * from ZK740010 where nridetra = :pnridetra"));
    query.bind(QStringLiteral("pnridetra"), vetra::ui::toInt(edtNridetra->text()));
}

// The chosen campaign's origin, days and survey; the lookup itself writes the number and
// the description.
void TfrmTratamento::showRecord(vetra::db::Query &query)
{
    // The stored origin is trimmed before findText, so padded values still match. An origin that
    // is not one of the three items gives -1, which leaves no selection, and ValidaCampos then
    // refuses it until one is chosen.
    cbbTporitra->setCurrentIndex(cbbTporitra->findText(query.field(QStringLiteral("tporitra")).asString().trimmed()));
    mseDtinitra->setDate(query.field(QStringLiteral("dtinitra")).asDate());
    mseDtfintra->setDate(query.field(QStringLiteral("dtfintra")).asDate());
    // A positive survey number is written in and its description fetched through the survey
    // lookup; 0 or less leaves both survey fields as they were.
    const int survey = query.field(QStringLiteral("nridepes")).asInt();
    if (survey > 0) {
        edtNridepes->setText(QString::number(survey));
        dleDsidepes->SearchByReturnField();
    }
    // In delete and consult mode the campaign is only confirmed, so the focus goes straight to OK.
    if (vModo() == QLatin1String("e") || vModo() == QLatin1String("c"))
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    else
        dleDsidetra->setFocus(Qt::OtherFocusReason);
}

bool TfrmTratamento::eventFilter(QObject *watched, QEvent *event)
{
    // Only FocusOut on the two days and the survey number is handled here; every event still goes
    // on to the base filter below, so nothing is swallowed.
    if ((watched == mseDtinitra || watched == mseDtfintra || watched == edtNridepes)
        && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        // These do not count as leaving: the window losing activation, a popup taking the focus,
        // or the focus going to Cancel or Finish. So cancelling or finishing never triggers
        // warnings or a lookup.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                             && next != bitCancelar && next != bitFinalizar;
        // Leaving a non-blank survey number fetches its description; a blank one is left alone.
        if (leaving && watched == edtNridepes) {
            if (!edtNridepes->text().trimmed().isEmpty())
                dleDsidepes->SearchByReturnField();
        } else if (leaving && !m_checkingDays) {
            // The warnings move the focus, which can fire FocusOut on a watched day again; the
            // flag makes that nested event skip checkDays. The catch clears the flag before
            // rethrowing, so an exception does not leave the days unchecked from then on.
            m_checkingDays = true;
            try {
                checkDays(watched == mseDtfintra);
            } catch (...) {
                m_checkingDays = false;
                throw;
            }
            m_checkingDays = false;
        }
    }
    return ModeButtonScreen::eventFilter(watched, event);
}

void TfrmTratamento::checkDays(bool leavingLastDay)
{
    auto warn = [this](const QString &text, QWidget *field) {
        // The focus moves to the day concerned before the message shows.
        field->setFocus(Qt::OtherFocusReason);
        info(text);
    };
    // A blank or unconvertible day reads as a null date, so the checks below never throw.
    const QDate start = validDay(mseDtinitra);
    const QDate end = validDay(mseDtfintra);
    // Leaving the end day, a missing day of either kind warns about the end day; for example,
    // start 01/03/2001 with a blank end. Leaving the start day, a missing start or one before
    // 1998-01-01 such as 31/12/1997 warns and stops there.
    if (leavingLastDay) {
        if (!start.isValid() || !end.isValid())
            return warn(QStringLiteral("Data final inválida"), mseDtfintra);
    } else {
        if (!start.isValid())
            return warn(QStringLiteral("Data inicial inválida"), mseDtinitra);
        if (start < implantacao)
            return warn(QStringLiteral("Data inicial menor que de implantação"), mseDtinitra);
    }
    // When an end day is present, a start after it warns and focuses the start; for example, start
    // 10/03/2001 with end 01/03/2001. A blank end skips this test.
    if (end.isValid() && start > end)
        warn(QStringLiteral("Data final menor do que data início"), mseDtinitra);
}

void TfrmTratamento::makeCurrent(const QString &number)
{
    // The days go through validDay, so a bad day is stored as whatever formatDate makes of a null
    // date instead of throwing.
    vetra::shell::Session &s = vetra::shell::session();
    s.vNridetra = number;
    s.vDsidetra = dleDsidetra->text();
    s.vDtinitra = vetra::ui::formatDate(validDay(mseDtinitra));
    s.vDtfintra = vetra::ui::formatDate(validDay(mseDtfintra));
}
