/*
 * Edits the larval-survey campaigns of ZK740001: number, capitalised description, type LI, PE or
 * PVE, sample percent and a start and end day. A description lookup, searchable by number, hands a
 * found row to showRecord, which fills every field. The two days are date edits whose text may not
 * convert: dayOf throws for such a day and so stops an insert or update, while validDay turns it
 * into a null date for warnings and for the session. Leaving a day only warns, through eventFilter
 * and checkDays, guarded by m_checkingDays. Insert, update and consult copy the survey into the
 * session through makeCurrent once they succeed.
 */
#include "registers/TfrmPESQ.h"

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

// The description is kept in capitals, as typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Capitalises in place and always accepts, so no keystroke is refused.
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
    // date() itself may throw ConversionError, which validDay catches; otherwise an invalid date
    // is turned into one here.
    const QDate day = edit->date();
    if (!day.isValid())
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(edit->text()));
    return day;
}

// A null date for a blank or unconvertible day.
QDate validDay(const DateEdit *edit)
{
    // Only ConversionError is caught; any other exception still propagates.
    try {
        return edit->date();
    } catch (const vetra::ui::ConversionError &) {
        return {};
    }
}

// The first day the service recorded campaigns.
const QDate implantacao(1998, 1, 1);

} // namespace

TfrmPESQ::TfrmPESQ(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740050   -   Pesquisa Larvária"), parent)
{
    setObjectName(QStringLiteral("frmPESQ"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridepes = new QLineEdit(group);
    edtNridepes->setObjectName(QStringLiteral("edtNridepes"));
    dledsidepes = new TDBLookUpEdit(group);
    dledsidepes->setObjectName(QStringLiteral("dledsidepes"));
    dledsidepes->setMaxLength(40);
    dledsidepes->setValidator(new UpperCase(dledsidepes));
    dledsidepes->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dledsidepes->setTableName(QStringLiteral("dbo.zk740001"));
    dledsidepes->setLookUpField(QStringLiteral("dsidepes"));
    dledsidepes->setListFields({QStringLiteral("nridepes"), QStringLiteral("dsidepes"), QStringLiteral("tpidepes"),
                                QStringLiteral("peamopes"), QStringLiteral("dtinipes"), QStringLiteral("dtfimpes")});
    dledsidepes->setReturnField(QStringLiteral("nridepes"));
    dledsidepes->setSortField(QStringLiteral("nridepes"));
    dledsidepes->setEditName(QStringLiteral("edtNridepes"));
    dledsidepes->setFilterOption(TDBLookUpEdit::foBetween);
    dledsidepes->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery())
            showRecord(*row);
    });
    cbbTpidepes = new QComboBox(group);
    cbbTpidepes->setObjectName(QStringLiteral("cbbTpidepes"));
    // The three types are fixed. A stored type that is not among them makes findText return -1 in
    // showRecord, leaving no current item, so ValidaCampos then refuses the empty type.
    cbbTpidepes->addItems({QStringLiteral("LI"), QStringLiteral("PE"), QStringLiteral("PVE")});
    edtPeamopes = new QLineEdit(group);
    edtPeamopes->setObjectName(QStringLiteral("edtPeamopes"));

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDtinipes = dayEdit(period, QStringLiteral("mseDtinipes"));
    mseDtfimpes = dayEdit(period, QStringLiteral("mseDtfimpes"));
    days->addWidget(makeLabel(QStringLiteral("Inícial:"), mseDtinipes));
    days->addWidget(mseDtinipes);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDtfimpes));
    days->addWidget(mseDtfimpes);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridepes), 0, 0);
    grid->addWidget(edtNridepes, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dledsidepes), 1, 0);
    grid->addWidget(dledsidepes, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Tipo da Pesquisa:"), cbbTpidepes), 2, 0);
    grid->addWidget(cbbTpidepes, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("% de Amostra:"), edtPeamopes), 3, 0);
    grid->addWidget(edtPeamopes, 3, 1);
    grid->addWidget(period, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is disabled in insert mode, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), QStringLiteral("Número da Pesquisa Larvária não Cadastrado"), QString()});
    // The days are no data fields of the family: they stay enabled and keep their values.
    setFields(edtNridepes, {dledsidepes, cbbTpidepes, edtPeamopes}, group);
    edtNridepes->setFocusPolicy(Qt::ClickFocus);
    // Both days start on today's date.
    mseDtinipes->setDate(QDate::currentDate());
    mseDtfimpes->setDate(QDate::currentDate());
    // The filter lets eventFilter warn when focus leaves either day.
    mseDtinipes->installEventFilter(this);
    mseDtfimpes->installEventFilter(this);
}

void TfrmPESQ::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    if (mode == QLatin1String("i")) {
        edtNridepes->setEnabled(false);
        dledsidepes->setFocus(Qt::OtherFocusReason);
        return;
    }
    // In modes e and c the type and the percent are disabled; the days are never disabled here.
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        cbbTpidepes->setEnabled(false);
        edtPeamopes->setEnabled(false);
    }
    edtNridepes->setFocus(Qt::OtherFocusReason);
}

bool TfrmPESQ::ValidaCampos()
{
    auto refuse = [this](const QString &text, QWidget *field) {
        info(text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // These checks test presence only; whether the percent and the days convert is settled later,
    // in IncluiRegistro and AlteraRegistro.
    if (dledsidepes->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição da Pesquisa Inválida"), dledsidepes);
    if (cbbTpidepes->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Pesquisa Inválida"), cbbTpidepes);
    if (edtPeamopes->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Percentual de Amostra Inválido"), edtPeamopes);
    return true;
}

void TfrmPESQ::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // Conversions first: a value that does not convert stops OK before a number is taken.
    const double percent = vetra::ui::toDouble(edtPeamopes->text());
    const QDate start = dayOf(mseDtinipes);
    const QDate end = dayOf(mseDtfimpes);
    const auto number = insertNumbered(
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            // The highest number is taken from the last row when ordered by number; an empty table
            // yields 0.
            q.add(QStringLiteral("select * from ZK740001 order by nridepes"));
            q.open();
            q.last();
            const qint64 highest = q.isEmpty() ? 0 : q.field(QStringLiteral("nridepes")).asInt64();
            q.close();
            return highest;
        },
        [&, this](qint64 n) {
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("insert into ZK740001 (nridepes,dsidepes,tpidepes,peamopes,dtinipes,dtfimpes)"));
            q.add(QStringLiteral("values (:pnridepes,:pdsidepes,:ptpidepes,:ppeamopes,:pdtinipes,:pdtfimpes)"));
            q.bind(QStringLiteral("pnridepes"), n);
            q.bind(QStringLiteral("pdsidepes"), dledsidepes->text());
            q.bind(QStringLiteral("ptpidepes"), cbbTpidepes->currentText());
            q.bind(QStringLiteral("ppeamopes"), percent);
            q.bind(QStringLiteral("pdtinipes"), start);
            q.bind(QStringLiteral("pdtfimpes"), end);
            q.exec();
        });
    // Nothing is restored on failure here, because this insert never writes the number edit.
    if (!number)
        return;
    // makeCurrent reads the description and days from the fields, so it runs before LimpaCampos.
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    dledsidepes->setFocus(Qt::OtherFocusReason);
}

void TfrmPESQ::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    const QString number = edtNridepes->text().trimmed();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740001 set dsidepes=:pdsidepes,tpidepes=:ptpidepes,peamopes=:ppeamopes,"));
    q.add(QStringLiteral("dtinipes=:pdtinipes,dtfimpes=:pdtfimpes where nridepes=:pnridepes"));
    q.bind(QStringLiteral("pdsidepes"), dledsidepes->text());
    q.bind(QStringLiteral("ptpidepes"), cbbTpidepes->currentText());
    // Each conversion runs as its value is bound, so a failure throws before exec and nothing is
    // written.
    q.bind(QStringLiteral("ppeamopes"), vetra::ui::toDouble(edtPeamopes->text()));
    q.bind(QStringLiteral("pdtinipes"), dayOf(mseDtinipes));
    q.bind(QStringLiteral("pdtfimpes"), dayOf(mseDtfimpes));
    q.bind(QStringLiteral("pnridepes"), vetra::ui::toInt(number));
    // A survey that no longer exists does not become the current one.
    if (q.exec() > 0)
        makeCurrent(number);
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridepes->setFocus(Qt::OtherFocusReason);
}

void TfrmPESQ::ExcluiRegistro()
{
    // No validation is done and makeCurrent is not called, so the session keeps its previous
    // survey.
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740001 where nridepes = :pnridepes"));
    q.bind(QStringLiteral("pnridepes"), vetra::ui::toInt(edtNridepes->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNridepes->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the survey shown becomes the current one.
void TfrmPESQ::ConsultaRegistro()
{
    const QString number = edtNridepes->text().trimmed();
    // The description is filled only by a found row, so a bare typed number is not made current.
    if (!number.isEmpty() && !dledsidepes->text().isEmpty())
        makeCurrent(number);
}

void TfrmPESQ::selectByKey(vetra::db::Query &query)
{
    query.add(QStringLiteral("select * from ZK740001 "));
    query.add(QStringLiteral("where nridepes = :pnridepes"));
    query.bind(QStringLiteral("pnridepes"), vetra::ui::toInt(edtNridepes->text()));
}

void TfrmPESQ::showRecord(vetra::db::Query &query)
{
    edtNridepes->setText(query.field(QStringLiteral("nridepes")).asString());
    dledsidepes->setText(query.field(QStringLiteral("dsidepes")).asString());
    // The stored type is trimmed before it is matched against the three items.
    cbbTpidepes->setCurrentIndex(cbbTpidepes->findText(query.field(QStringLiteral("tpidepes")).asString().trimmed()));
    const vetra::db::Field percent = query.field(QStringLiteral("peamopes"));
    // A null percent shows blank; otherwise up to 15 significant digits with a comma for the
    // point, so 12.5 shows as "12,5".
    edtPeamopes->setText(percent.isNull() ? QString()
                                          : QString::number(percent.asDouble(), 'g', 15).replace(u'.', u','));
    mseDtinipes->setDate(query.field(QStringLiteral("dtinipes")).asDate());
    mseDtfimpes->setDate(query.field(QStringLiteral("dtfimpes")).asDate());
}

bool TfrmPESQ::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == mseDtinipes || watched == mseDtfimpes) && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != bitCancelar
            && next != bitFinalizar && !m_checkingDays) {
            m_checkingDays = true;
            try {
                // The argument tells checkDays which day is being left.
                checkDays(watched == mseDtfimpes);
            } catch (...) {
                m_checkingDays = false;
                throw;
            }
            m_checkingDays = false;
        }
    }
    return ModeButtonScreen::eventFilter(watched, event);
}

void TfrmPESQ::checkDays(bool leavingLastDay)
{
    auto warn = [this](const QString &text, QWidget *field) {
        // Focus is moved before the message is shown; the warning never blocks anything.
        field->setFocus(Qt::OtherFocusReason);
        info(text);
    };
    const QDate start = validDay(mseDtinipes);
    const QDate end = validDay(mseDtfimpes);
    // On leaving the end day, either day failing to convert gives the same "final" warning, even
    // when only the start day is bad.
    if (leavingLastDay) {
        if (!start.isValid() || !end.isValid())
            return warn(QStringLiteral("Data final inválida"), mseDtfimpes);
    } else {
        if (!start.isValid())
            return warn(QStringLiteral("Data inicial Inválida"), mseDtinipes);
        // Leaving the start day also checks it against implantacao, so a start of 31/12/1997 is
        // warned about.
        if (start < implantacao)
            return warn(QStringLiteral("Data inicial menor que de implantação"), mseDtinipes);
    }
    // Both paths end in the order check; for example a start of 05/04/2020 with an end of
    // 01/04/2020 warns and focuses the start day.
    if (end.isValid() && start > end)
        warn(QStringLiteral("Data final menor do que data Início"), mseDtinipes);
}

void TfrmPESQ::makeCurrent(const QString &number)
{
    vetra::shell::Session &s = vetra::shell::session();
    s.vNridepes = number;
    s.vDsidepes = dledsidepes->text();
    // validDay is used rather than dayOf, so a day that does not convert cannot throw here, after
    // the statement has already gone through.
    s.vDtinipes = vetra::ui::formatDate(validDay(mseDtinipes));
    s.vDtfimpes = vetra::ui::formatDate(validDay(mseDtfimpes));
}
