/*
 * Entomological-inquiry register screen on ModeButtonScreen, reading and writing ZK740056 through
 * queZPDR. Its description field is a lookup over zk740056, and a chosen row fills every field
 * through showRecord. The mode hooks open and lock fields per mode, and ValidaCampos guards insert
 * and edit. The record hooks insert under a generated number, update, delete, or query by number.
 * After a successful insert, edit or query, makeCurrent stores the number and description as the
 * session's current entomological inquiry, but not the period.
 */
#include "registers/TfrmINQENTO.h"

#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    // Both period days start at today's date, shown as day/month/year.
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

TfrmINQENTO::TfrmINQENTO(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740056   -   Inquérito Entomológico"), parent)
{
    setObjectName(QStringLiteral("frmINQENTO"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNum_Idto_Inqr_Ento = new QLineEdit(group);
    edtNum_Idto_Inqr_Ento->setObjectName(QStringLiteral("edtNum_Idto_Inqr_Ento"));
    cbbTip_Endm = new QComboBox(group);
    cbbTip_Endm->setObjectName(QStringLiteral("cbbTip_Endm"));
    // The endemic disease is a fixed choice of LV or LTA; showRecord selects it by exact text.
    cbbTip_Endm->addItems({QStringLiteral("LV"), QStringLiteral("LTA")});
    cbbTip_Catg = new QComboBox(group);
    cbbTip_Catg->setObjectName(QStringLiteral("cbbTip_Catg"));
    // The category can also be typed freely; NoInsert keeps typed values out of the drop-down
    // list.
    cbbTip_Catg->setEditable(true);
    cbbTip_Catg->setInsertPolicy(QComboBox::NoInsert);
    // This list also offers "Raio Canino", and no starting category text is set.
    cbbTip_Catg->addItems({QStringLiteral("Amostral"), QStringLiteral("Censitário"), QStringLiteral("Denúncia"),
                           QStringLiteral("Raio Canino"), QStringLiteral("Raio Humano")});
    dleDes_Inqr_Ento = new TDBLookUpEdit(group);
    dleDes_Inqr_Ento->setObjectName(QStringLiteral("dleDes_Inqr_Ento"));
    // No validator is attached here, so the description is stored with the case it was typed in.
    dleDes_Inqr_Ento->setMaxLength(40);
    dleDes_Inqr_Ento->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDes_Inqr_Ento->setTableName(QStringLiteral("dbo.zk740056"));
    // The lookup searches zk740056 by DES_INQR_ENTL and lists these six columns sorted by number.
    // It returns NUM_IDTO_INQR_ENTL to the edit named by setEditName.
    dleDes_Inqr_Ento->setLookUpField(QStringLiteral("DES_INQR_ENTL"));
    dleDes_Inqr_Ento->setListFields({QStringLiteral("NUM_IDTO_INQR_ENTL"), QStringLiteral("TIP_ENDM"),
                                     QStringLiteral("TIP_CATE"), QStringLiteral("DAT_INIC_INQR"),
                                     QStringLiteral("DAT_FIM_INQR"), QStringLiteral("DES_INQR_ENTL")});
    dleDes_Inqr_Ento->setReturnField(QStringLiteral("NUM_IDTO_INQR_ENTL"));
    dleDes_Inqr_Ento->setSortField(QStringLiteral("NUM_IDTO_INQR_ENTL"));
    dleDes_Inqr_Ento->setEditName(QStringLiteral("edtNum_Idto_Inqr_Ento"));
    dleDes_Inqr_Ento->setFilterOption(TDBLookUpEdit::foBetween);
    // Choosing an entry copies the whole chosen row into the fields; without a lookup row nothing
    // changes.
    dleDes_Inqr_Ento->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery())
            showRecord(*row);
    });

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDat_Inic_Inqr_Ento = datePicker(period, QStringLiteral("mseDat_Inic_Inqr_Ento"));
    mseDat_Fim_Inqr_Ento = datePicker(period, QStringLiteral("mseDat_Fim_Inqr_Ento"));
    days->addWidget(makeLabel(QStringLiteral("Início:"), mseDat_Inic_Inqr_Ento));
    days->addWidget(mseDat_Inic_Inqr_Ento);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDat_Fim_Inqr_Ento));
    days->addWidget(mseDat_Fim_Inqr_Ento);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNum_Idto_Inqr_Ento), 0, 0);
    grid->addWidget(edtNum_Idto_Inqr_Ento, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Tipo da Endemia:"), cbbTip_Endm), 1, 0);
    grid->addWidget(cbbTip_Endm, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Categoria:"), cbbTip_Catg), 2, 0);
    grid->addWidget(cbbTip_Catg, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDes_Inqr_Ento), 3, 0);
    grid->addWidget(dleDes_Inqr_Ento, 3, 1);
    grid->addWidget(period, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is never typed on insert, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), QStringLiteral("Número do Inquérito Entomológico não cadastrado."), QString()});
    // Gives ModeButtonScreen the number edit, the three data fields and their group. The dates are
    // not among them, which is why LimpaCampos leaves them alone.
    setFields(edtNum_Idto_Inqr_Ento, {dleDes_Inqr_Ento, cbbTip_Endm, cbbTip_Catg}, group);
    // Click-only focus keeps Tab from landing on the number.
    edtNum_Idto_Inqr_Ento->setFocusPolicy(Qt::ClickFocus);
}

void TfrmINQENTO::HabilitaCampos()
{
    // The base state comes first, then the per-mode changes. Insert ("i") locks the generated
    // number and starts on the description.
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    if (mode == QLatin1String("i")) {
        edtNum_Idto_Inqr_Ento->setEnabled(false);
        dleDes_Inqr_Ento->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Modes "e" and "c" keep the endemic disease and the category read-only; other modes leave
    // them as the base set them.
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        cbbTip_Endm->setEnabled(false);
        cbbTip_Catg->setEnabled(false);
    }
    edtNum_Idto_Inqr_Ento->setFocus(Qt::OtherFocusReason);
}

// Only the number and the description; the endemic disease and the category keep the state
// the last mode gave them.
void TfrmINQENTO::DesabilitaCampos()
{
    // The combos' state is kept before the base call so that call cannot alter it.
    const bool endemia = cbbTip_Endm->isEnabled();
    const bool categoria = cbbTip_Catg->isEnabled();
    ModeButtonScreen::DesabilitaCampos();
    cbbTip_Endm->setEnabled(endemia);
    cbbTip_Catg->setEnabled(categoria);
}

// The days keep their values.
void TfrmINQENTO::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    // Also clears the typed category text.
    cbbTip_Catg->setEditText(QString());
}

bool TfrmINQENTO::ValidaCampos()
{
    // Shows the message, moves focus to the faulty field and returns false, so each check ends in
    // one return.
    auto refuse = [this](const QString &text, QWidget *field) {
        info(text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Checks run in screen order and the first failure stops them. Text of spaces only counts as
    // empty.
    if (dleDes_Inqr_Ento->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição do Inquérito Entomológico inválida."), dleDes_Inqr_Ento);
    if (cbbTip_Endm->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Endemia inválido."), cbbTip_Endm);
    if (cbbTip_Catg->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Categoria inválido."), cbbTip_Catg);
    // Equal days pass; only an end before the start is refused, such as 10/03 to 09/03.
    if (mseDat_Fim_Inqr_Ento->date() < mseDat_Inic_Inqr_Ento->date())
        return refuse(QStringLiteral("Período Inválido: data de início maior do que data de fim."),
                      mseDat_Inic_Inqr_Ento);
    return true;
}

void TfrmINQENTO::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // The first function yields the highest number in use; the second writes the row under the
    // number it is given. On an empty result the method stops with the fields unchanged.
    const auto number = insertNumbered(
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            // Reads the rows sorted by number and takes the last one, which holds the highest.
            // Rows 1 to 4 yield 4, and an empty table yields 0.
            q.add(QStringLiteral("select * from ZK740056 order by NUM_IDTO_INQR_ENTL"));
            q.open();
            q.last();
            const qint64 highest = q.isEmpty() ? 0 : q.field(QStringLiteral("NUM_IDTO_INQR_ENTL")).asInt64();
            q.close();
            return highest;
        },
        [this](qint64 n) {
            vetra::db::Query &q = queZPDR();
            q.clear();
            // All six columns are written, with the period days bound as dates.
            q.add(QStringLiteral("insert into ZK740056 (NUM_IDTO_INQR_ENTL,DES_INQR_ENTL,TIP_ENDM,TIP_CATE,DAT_INIC_INQR,DAT_FIM_INQR)"));
            q.add(QStringLiteral("values (:pNumIdtoInqr,:pDesInqrEnto,:pTipEndm,:pTipCatg,:pDatInicInqr,:pDatFimInqr)"));
            q.bind(QStringLiteral("pNumIdtoInqr"), n);
            q.bind(QStringLiteral("pDesInqrEnto"), dleDes_Inqr_Ento->text());
            q.bind(QStringLiteral("pTipEndm"), cbbTip_Endm->currentText());
            q.bind(QStringLiteral("pTipCatg"), cbbTip_Catg->currentText());
            q.bind(QStringLiteral("pDatInicInqr"), mseDat_Inic_Inqr_Ento->date());
            q.bind(QStringLiteral("pDatFimInqr"), mseDat_Fim_Inqr_Ento->date());
            q.exec();
        });
    if (!number)
        return;
    // The new number becomes the session's current inquiry before the key is stored and the fields
    // are cleared.
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    dleDes_Inqr_Ento->setFocus(Qt::OtherFocusReason);
}

void TfrmINQENTO::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The trimmed number serves both as the update's key and as the value given to makeCurrent.
    const QString number = edtNum_Idto_Inqr_Ento->text().trimmed();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740056 set DES_INQR_ENTL=:pDesInqrEnto,TIP_ENDM=:pTipEndm,TIP_CATE=:pTipCatg,"));
    q.add(QStringLiteral("DAT_INIC_INQR=:pDatInicInqr,DAT_FIM_INQR=:pDatFimInqr where NUM_IDTO_INQR_ENTL=:pNumIdtoInqr"));
    q.bind(QStringLiteral("pDesInqrEnto"), dleDes_Inqr_Ento->text());
    q.bind(QStringLiteral("pTipEndm"), cbbTip_Endm->currentText());
    q.bind(QStringLiteral("pTipCatg"), cbbTip_Catg->currentText());
    q.bind(QStringLiteral("pDatInicInqr"), mseDat_Inic_Inqr_Ento->date());
    q.bind(QStringLiteral("pDatFimInqr"), mseDat_Fim_Inqr_Ento->date());
    q.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(number));
    // An inquiry that no longer exists does not become the current one.
    if (q.exec() > 0)
        makeCurrent(number);
    // Whether or not a row changed, the fields are cleared, the previous key restored and the mode
    // fields set again.
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNum_Idto_Inqr_Ento->setFocus(Qt::OtherFocusReason);
}

void TfrmINQENTO::ExcluiRegistro()
{
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740056 where NUM_IDTO_INQR_ENTL = :pNumIdtoInqr"));
    // Deletes by the number shown. The statement's row count is not looked at, and the session's
    // current inquiry is left as it was.
    q.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(edtNum_Idto_Inqr_Ento->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNum_Idto_Inqr_Ento->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the inquiry shown becomes the current one.
void TfrmINQENTO::ConsultaRegistro()
{
    // A number of spaces only counts as empty.
    const QString number = edtNum_Idto_Inqr_Ento->text().trimmed();
    // An unknown number leaves the description empty: nothing to make current then.
    if (!number.isEmpty() && !dleDes_Inqr_Ento->text().isEmpty())
        makeCurrent(number);
}

void TfrmINQENTO::selectByKey(vetra::db::Query &query)
{
    // Builds the select of the inquiry whose NUM_IDTO_INQR_ENTL equals the typed number; the text
    // goes through toInt.
    query.add(QStringLiteral("select * from ZK740056 "));
    query.add(QStringLiteral("where NUM_IDTO_INQR_ENTL = :pNumIdtoInqr"));
    query.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(edtNum_Idto_Inqr_Ento->text()));
}

void TfrmINQENTO::showRecord(vetra::db::Query &query)
{
    // Also called by the lookup when an entry is chosen.
    edtNum_Idto_Inqr_Ento->setText(query.field(QStringLiteral("NUM_IDTO_INQR_ENTL")).asString());
    dleDes_Inqr_Ento->setText(query.field(QStringLiteral("DES_INQR_ENTL")).asString());
    // The stored disease is trimmed and matched exactly. A value other than LV or LTA gives index
    // -1, which leaves the combo blank.
    cbbTip_Endm->setCurrentIndex(cbbTip_Endm->findText(query.field(QStringLiteral("TIP_ENDM")).asString().trimmed()));
    // Set as edit text, so a category outside the list still shows.
    cbbTip_Catg->setEditText(query.field(QStringLiteral("TIP_CATE")).asString().trimmed());
    mseDat_Inic_Inqr_Ento->setDate(query.field(QStringLiteral("DAT_INIC_INQR")).asDate());
    mseDat_Fim_Inqr_Ento->setDate(query.field(QStringLiteral("DAT_FIM_INQR")).asDate());
}

void TfrmINQENTO::makeCurrent(const QString &number)
{
    vetra::shell::Session &s = vetra::shell::session();
    // Only the number and the description reach the session; the period days are not stored there.
    s.vNumIdtoInqrEntl = number;
    s.vDesInqrEntl = dleDes_Inqr_Ento->text();
}
