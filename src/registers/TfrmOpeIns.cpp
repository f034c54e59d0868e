/*
 * Edits the operations of ZK740050, each linking a description and a period to one canine inquiry
 * of zk740040. Two lookups drive the screen: the operation lookup finds a row by description or by
 * number and hands it to showRecord, which fills the days and then resolves the inquiry through
 * the second lookup. The inquiry number resolves its own description when focus leaves it, through
 * the event filter. Insert, update and consult, when they go through, copy the number, description
 * and days into the session with makeCurrent; delete leaves the session untouched.
 */
#include "registers/TfrmOpeIns.h"

#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Descriptions are kept in capitals, as typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // The text is rewritten in place and every input is Acceptable, so no keystroke is ever
        // refused, only capitalised.
        input = input.toUpper();
        return Acceptable;
    }
};

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    // Each picker starts on today's date and opens a calendar popup.
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

TfrmOpeIns::TfrmOpeIns(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740055   -   Operação de Inseticida"), parent)
{
    setObjectName(QStringLiteral("frmOpeIns"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNumIdtoOper = new QLineEdit(group);
    edtNumIdtoOper->setObjectName(QStringLiteral("edtNumIdtoOper"));
    dleDesOper = new TDBLookUpEdit(group);
    dleDesOper->setObjectName(QStringLiteral("dleDesOper"));
    dleDesOper->setMaxLength(50);
    dleDesOper->setValidator(new UpperCase(dleDesOper));
    dleDesOper->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDesOper->setTableName(QStringLiteral("dbo.zk740050"));
    dleDesOper->setLookUpField(QStringLiteral("DES_OPER"));
    // showRecord reads DAT_INIC_OPER, DAT_FIM_OPER and numinca from the lookup's row, so these
    // columns have to stay in the list.
    dleDesOper->setListFields({QStringLiteral("DES_OPER"), QStringLiteral("NUM_IDTO_OPER"), QStringLiteral("DAT_INIC_OPER"),
                               QStringLiteral("DAT_FIM_OPER"), QStringLiteral("numinca")});
    dleDesOper->setReturnField(QStringLiteral("NUM_IDTO_OPER"));
    dleDesOper->setSortField(QStringLiteral("DES_OPER"));
    // This is the object name given to the number edit just above, tying the lookup to that field.
    dleDesOper->setEditName(QStringLiteral("edtNumIdtoOper"));
    dleDesOper->setFilterOption(TDBLookUpEdit::foBeginWith);
    // A null row means the lookup has nothing selected, and then nothing is shown.
    dleDesOper->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery())
            showRecord(*row);
    });

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDatInicOper = datePicker(period, QStringLiteral("mseDatInicOper"));
    mseDatFimOper = datePicker(period, QStringLiteral("mseDatFimOper"));
    days->addWidget(makeLabel(QStringLiteral("Início:"), mseDatInicOper));
    days->addWidget(mseDatInicOper);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDatFimOper));
    days->addWidget(mseDatFimOper);

    auto *inquiry = new QGroupBox(QStringLiteral("Inquérito Canino"), group);
    auto *inquiryGrid = new QGridLayout(inquiry);
    edtNumIdtoInqrCani = new QLineEdit(inquiry);
    edtNumIdtoInqrCani->setObjectName(QStringLiteral("edtNumIdtoInqrCani"));
    dleDesInqrCani = new TDBLookUpEdit(inquiry);
    dleDesInqrCani->setObjectName(QStringLiteral("dleDesInqrCani"));
    dleDesInqrCani->setMaxLength(40);
    dleDesInqrCani->setValidator(new UpperCase(dleDesInqrCani));
    dleDesInqrCani->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDesInqrCani->setTableName(QStringLiteral("dbo.zk740040"));
    dleDesInqrCani->setLookUpField(QStringLiteral("descinca"));
    // The inquiry lookup lists only the number and description, because nothing but those two is
    // read from it.
    dleDesInqrCani->setListFields({QStringLiteral("numinca"), QStringLiteral("descinca")});
    dleDesInqrCani->setReturnField(QStringLiteral("numinca"));
    dleDesInqrCani->setSortField(QStringLiteral("descinca"));
    dleDesInqrCani->setEditName(QStringLiteral("edtNumIdtoInqrCani"));
    dleDesInqrCani->setFilterOption(TDBLookUpEdit::foBeginWith);
    inquiryGrid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNumIdtoInqrCani), 0, 0);
    inquiryGrid->addWidget(edtNumIdtoInqrCani, 0, 1);
    inquiryGrid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDesInqrCani), 1, 0);
    inquiryGrid->addWidget(dleDesInqrCani, 1, 1);
    inquiryGrid->setColumnStretch(1, 1);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNumIdtoOper), 0, 0);
    grid->addWidget(edtNumIdtoOper, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDesOper), 1, 0);
    grid->addWidget(dleDesOper, 1, 1);
    grid->addWidget(period, 2, 0, 1, 2);
    grid->addWidget(inquiry, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setFields(edtNumIdtoOper, {dleDesOper, mseDatInicOper, mseDatFimOper, edtNumIdtoInqrCani, dleDesInqrCani}, group);
    // With ClickFocus the number edit can be reached only by clicking, never by Tab.
    edtNumIdtoOper->setFocusPolicy(Qt::ClickFocus);
    // The filter lets eventFilter see the inquiry number losing focus.
    edtNumIdtoInqrCani->installEventFilter(this);
}

void TfrmOpeIns::HabilitaCampos()
{
    // The base class runs first, so the mode-specific changes below override whatever it enabled.
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    // In mode i the number is never typed; the insert assigns it, so the field is disabled and the
    // cursor starts on the description.
    if (mode == QLatin1String("i")) {
        edtNumIdtoOper->setEnabled(false);
        dleDesOper->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        // In modes e and c only the number and the operation description stay enabled; the days
        // and the inquiry cannot be changed.
        for (QWidget *field : std::initializer_list<QWidget *>{mseDatInicOper, mseDatFimOper, edtNumIdtoInqrCani, dleDesInqrCani})
            field->setEnabled(false);
    }
    edtNumIdtoOper->setFocus(Qt::OtherFocusReason);
}

bool TfrmOpeIns::ValidaCampos()
{
    auto refuse = [this](const QString &text, QWidget *field) {
        info(text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (dleDesOper->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição da Operação de Inseticida inválida"), dleDesOper);
    if (dleDesInqrCani->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição do Inquérito Canino inválida."), dleDesInqrCani);
    // Equal days pass; for example a start of 10/03 and an end of 09/03 is refused, with focus put
    // on the start day.
    if (mseDatFimOper->date() < mseDatInicOper->date())
        return refuse(QStringLiteral("Período Inválido: data de início maior do que data de fim."), mseDatInicOper);
    return true;
}

void TfrmOpeIns::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // An inquiry description typed without its number stops here, before any number is taken.
    const int inquiry = vetra::ui::toInt(edtNumIdtoInqrCani->text());
    // The insert below writes each candidate number into this edit, so the typed text is kept to
    // restore it if no row is inserted.
    const QString typedKey = edtNumIdtoOper->text();
    const auto number = insertNumbered(
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("select max(NUM_IDTO_OPER) as COLUMN1 from ZK740050"));
            q.open();
            // The highest number stored, from which the next number is derived.
            const qint64 highest = q.field(QStringLiteral("COLUMN1")).asInt64();
            q.close();
            return highest;
        },
        [this, inquiry](qint64 n) {
            // The candidate number is shown in the edit before the statement runs.
            edtNumIdtoOper->setText(QString::number(n));
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("insert into ZK740050 (NUM_IDTO_OPER,DES_OPER,DAT_INIC_OPER,DAT_FIM_OPER,numinca)"));
            q.add(QStringLiteral("values (:pNumIdtoOper,:pDesOper,:pDatInicOper,:pDatFimOper,:pNumIdtoInqrCani)"));
            q.bind(QStringLiteral("pNumIdtoOper"), n);
            q.bind(QStringLiteral("pDesOper"), dleDesOper->text());
            q.bind(QStringLiteral("pDatInicOper"), mseDatInicOper->date());
            q.bind(QStringLiteral("pDatFimOper"), mseDatFimOper->date());
            // The inquiry number was converted once, before numbering, and is captured by value.
            q.bind(QStringLiteral("pNumIdtoInqrCani"), inquiry);
            q.exec();
        });
    if (!number) {
        edtNumIdtoOper->setText(typedKey);
        return;
    }
    // makeCurrent reads the description and days from the fields, so it has to run before
    // LimpaCampos empties them.
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    dleDesOper->setFocus(Qt::OtherFocusReason);
}

void TfrmOpeIns::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The trimmed number is both the key of the update and the value handed to makeCurrent.
    const QString number = edtNumIdtoOper->text().trimmed();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740050 set DES_OPER=:pDesOper,"));
    q.add(QStringLiteral("DAT_INIC_OPER=:pDatInicOper,DAT_FIM_OPER=:pDatFimOper,numinca=:pNumIdtoInqrCani "
                         "where NUM_IDTO_OPER=:pNumIdtoOper"));
    q.bind(QStringLiteral("pDesOper"), dleDesOper->text());
    q.bind(QStringLiteral("pDatInicOper"), mseDatInicOper->date());
    q.bind(QStringLiteral("pDatFimOper"), mseDatFimOper->date());
    q.bind(QStringLiteral("pNumIdtoInqrCani"), vetra::ui::toInt(edtNumIdtoInqrCani->text()));
    q.bind(QStringLiteral("pNumIdtoOper"), vetra::ui::toInt(number));
    // An operation that no longer exists does not become the current one.
    if (q.exec() > 0)
        makeCurrent(number);
    // The fields are cleared, the kept key is restored, and the fields are enabled again for the
    // current mode.
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNumIdtoOper->setFocus(Qt::OtherFocusReason);
}

void TfrmOpeIns::ExcluiRegistro()
{
    // The delete needs no validation and does not call makeCurrent, so the session keeps whatever
    // operation it held before.
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740050 where NUM_IDTO_OPER = :pNumIdtoOper"));
    q.bind(QStringLiteral("pNumIdtoOper"), vetra::ui::toInt(edtNumIdtoOper->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNumIdtoOper->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the operation shown becomes the current one.
void TfrmOpeIns::ConsultaRegistro()
{
    const QString number = edtNumIdtoOper->text().trimmed();
    // A description is present only when a lookup found the row, so a bare typed number does not
    // become current.
    if (!number.isEmpty() && !dleDesOper->text().isEmpty())
        makeCurrent(number);
}

// The number is looked up through the description lookup, whose selection fills the rest.
void TfrmOpeIns::keyExit()
{
    // A blank number skips the lookup, and no message is shown.
    if (edtNumIdtoOper->text().trimmed().isEmpty())
        return;
    // The lookup searches by the number in the edit; an empty description afterwards means no row
    // was found.
    dleDesOper->SearchByReturnField();
    if (dleDesOper->text().isEmpty()) {
        edtNumIdtoOper->setFocus(Qt::OtherFocusReason);
        info(QStringLiteral("Número da Operação de Inseticida não cadastrado."));
    }
}

// Unused: keyExit goes through the description lookup.
void TfrmOpeIns::selectByKey(vetra::db::Query &query)
{
    query.add(QStringLiteral("select * from ZK740050 where NUM_IDTO_OPER = :pNumIdtoOper"));
    query.bind(QStringLiteral("pNumIdtoOper"), vetra::ui::toInt(edtNumIdtoOper->text()));
}

// The chosen operation's days and its inquiry; the lookup itself writes the number and
// the description.
void TfrmOpeIns::showRecord(vetra::db::Query &query)
{
    mseDatInicOper->setDate(query.field(QStringLiteral("DAT_INIC_OPER")).asDate());
    mseDatFimOper->setDate(query.field(QStringLiteral("DAT_FIM_OPER")).asDate());
    // A value of 0 or less leaves both inquiry fields as they were.
    const int inquiry = query.field(QStringLiteral("numinca")).asInt();
    if (inquiry > 0) {
        edtNumIdtoInqrCani->setText(QString::number(inquiry));
        // The description is filled by looking up the number just written.
        dleDesInqrCani->SearchByReturnField();
    }
    // In modes e and c the days and inquiry are disabled, so focus moves to bitAtualizar;
    // otherwise it returns to the description.
    if (vModo() == QLatin1String("e") || vModo() == QLatin1String("c"))
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    else
        dleDesOper->setFocus(Qt::OtherFocusReason);
}

bool TfrmOpeIns::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumIdtoInqrCani && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        // The lookup is skipped when the window loses focus, a popup opens, the user heads for
        // bitCancelar or bitFinalizar, or the number is blank.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != bitCancelar
            && next != bitFinalizar && !edtNumIdtoInqrCani->text().trimmed().isEmpty())
            dleDesInqrCani->SearchByReturnField();
    }
    // The event always goes on to the base class and is never consumed here.
    return ModeButtonScreen::eventFilter(watched, event);
}

void TfrmOpeIns::makeCurrent(const QString &number)
{
    vetra::shell::Session &s = vetra::shell::session();
    const QString description = dleDesOper->text();
    const QString start = vetra::ui::formatDate(mseDatInicOper->date());
    const QString end = vetra::ui::formatDate(mseDatFimOper->date());
    // Each of the three number copies and three description copies gets the same value, but the
    // days have only two copies each.
    s.vNumIdtoOper = s.vNumIdtoOper2 = s.vNumIdtoOper3 = number;
    s.vDesOper = s.vDesOper2 = s.vDesOper3 = description;
    s.vDatInicOper = s.vDatInicOper2 = start;
    s.vDatFimOper = s.vDatFimOper2 = end;
}
