/*
 * Canine-inquiry register screen on ModeButtonScreen, reading and writing ZK740040 through
 * queZPDR. The description field is a lookup over zk740040; choosing a row fills every field
 * through showRecord. The mode hooks open and lock fields per mode, and ValidaCampos guards insert
 * and edit. The record hooks insert under a generated number, update, delete, or query by number.
 * After a successful insert, edit or query, makeCurrent copies the number, description and period
 * into the session's canine-inquiry values.
 */
#include "registers/TfrmINQCAN.h"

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
#include <QValidator>

namespace {

// The description is kept in capitals, as typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place and never rejects it; "raio" becomes "RAIO".
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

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

TfrmINQCAN::TfrmINQCAN(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740054   -   Inquérito Canino"), parent)
{
    setObjectName(QStringLiteral("frmINQCAN"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNum_Idto_Inqr_Cani = new QLineEdit(group);
    edtNum_Idto_Inqr_Cani->setObjectName(QStringLiteral("edtNum_Idto_Inqr_Cani"));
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
    cbbTip_Catg->addItems({QStringLiteral("Amostral"), QStringLiteral("Censitário"), QStringLiteral("Denúncia"),
                           QStringLiteral("Raio Humano")});
    dleDes_Inqr_Cani = new TDBLookUpEdit(group);
    dleDes_Inqr_Cani->setObjectName(QStringLiteral("dleDes_Inqr_Cani"));
    dleDes_Inqr_Cani->setMaxLength(40);
    dleDes_Inqr_Cani->setValidator(new UpperCase(dleDes_Inqr_Cani));
    dleDes_Inqr_Cani->setDataBaseName(QStringLiteral("Vetra_ZPDR"));
    dleDes_Inqr_Cani->setTableName(QStringLiteral("dbo.zk740040"));
    // The lookup searches zk740040 by description and lists these six columns sorted by number. It
    // returns numinca to the edit named by setEditName.
    dleDes_Inqr_Cani->setLookUpField(QStringLiteral("descinca"));
    dleDes_Inqr_Cani->setListFields({QStringLiteral("descinca"), QStringLiteral("numinca"), QStringLiteral("tipoinca"),
                                     QStringLiteral("catinca"), QStringLiteral("dtinicioinca"),
                                     QStringLiteral("dtfiminca")});
    dleDes_Inqr_Cani->setReturnField(QStringLiteral("numinca"));
    dleDes_Inqr_Cani->setSortField(QStringLiteral("numinca"));
    dleDes_Inqr_Cani->setEditName(QStringLiteral("edtNum_Idto_Inqr_Cani"));
    dleDes_Inqr_Cani->setFilterOption(TDBLookUpEdit::foBetween);
    // Choosing an entry copies the whole chosen row into the fields; without a lookup row nothing
    // changes.
    dleDes_Inqr_Cani->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery())
            showRecord(*row);
    });

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDat_Inic_Inqr_Cani = datePicker(period, QStringLiteral("mseDat_Inic_Inqr_Cani"));
    mseDat_Fim_Inqr_Cani = datePicker(period, QStringLiteral("mseDat_Fim_Inqr_Cani"));
    days->addWidget(makeLabel(QStringLiteral("Início:"), mseDat_Inic_Inqr_Cani));
    days->addWidget(mseDat_Inic_Inqr_Cani);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDat_Fim_Inqr_Cani));
    days->addWidget(mseDat_Fim_Inqr_Cani);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNum_Idto_Inqr_Cani), 0, 0);
    grid->addWidget(edtNum_Idto_Inqr_Cani, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Tipo da Endemia:"), cbbTip_Endm), 1, 0);
    grid->addWidget(cbbTip_Endm, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Categoria:"), cbbTip_Catg), 2, 0);
    grid->addWidget(cbbTip_Catg, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDes_Inqr_Cani), 3, 0);
    grid->addWidget(dleDes_Inqr_Cani, 3, 1);
    grid->addWidget(period, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is never typed on insert, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), QStringLiteral("Número do Inquérito Canino não cadastrado."), QString()});
    // Gives ModeButtonScreen the number edit, the three data fields and their group. The dates are
    // not among them, which is why LimpaCampos leaves them alone.
    setFields(edtNum_Idto_Inqr_Cani, {dleDes_Inqr_Cani, cbbTip_Endm, cbbTip_Catg}, group);
    // Click-only focus keeps Tab from landing on the number.
    edtNum_Idto_Inqr_Cani->setFocusPolicy(Qt::ClickFocus);
    // Starts on "Geral", a category that is not in the list, set as edit text.
    cbbTip_Catg->setEditText(QStringLiteral("Geral"));
}

void TfrmINQCAN::HabilitaCampos()
{
    // The base state comes first, then the per-mode changes. Insert ("i") locks the generated
    // number and starts on the description.
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    if (mode == QLatin1String("i")) {
        edtNum_Idto_Inqr_Cani->setEnabled(false);
        dleDes_Inqr_Cani->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        // Modes "e" and "c" keep the endemic disease and the category read-only; other modes leave
        // them as the base set them.
        cbbTip_Endm->setEnabled(false);
        cbbTip_Catg->setEnabled(false);
    }
    edtNum_Idto_Inqr_Cani->setFocus(Qt::OtherFocusReason);
}

// Only the number and the description; the endemic disease and the category keep the state
// the last mode gave them.
void TfrmINQCAN::DesabilitaCampos()
{
    // The combos' state is kept before the base call so that call cannot alter it.
    const bool endemia = cbbTip_Endm->isEnabled();
    const bool categoria = cbbTip_Catg->isEnabled();
    ModeButtonScreen::DesabilitaCampos();
    cbbTip_Endm->setEnabled(endemia);
    cbbTip_Catg->setEnabled(categoria);
}

// The days keep their values.
void TfrmINQCAN::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    // Also clears the typed category text.
    cbbTip_Catg->setEditText(QString());
}

bool TfrmINQCAN::ValidaCampos()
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
    if (dleDes_Inqr_Cani->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Descrição de Inquérito Canino Inválida."), dleDes_Inqr_Cani);
    if (cbbTip_Endm->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Endemia inválido."), cbbTip_Endm);
    if (cbbTip_Catg->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Tipo de Categoria inválido."), cbbTip_Catg);
    // Equal days pass; only an end before the start is refused, such as 10/03 to 09/03.
    if (mseDat_Fim_Inqr_Cani->date() < mseDat_Inic_Inqr_Cani->date())
        return refuse(QStringLiteral("Período Inválido: data de início maior do que data de fim."),
                      mseDat_Inic_Inqr_Cani);
    return true;
}

void TfrmINQCAN::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // The first function yields the highest numinca; the second writes the row under the number it
    // is given. On an empty result the method stops with the fields unchanged.
    const auto number = insertNumbered(
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            // Reads the rows sorted by numinca and takes the last one, which holds the highest
            // number. Rows 1 to 7 yield 7, and an empty table yields 0.
            q.add(QStringLiteral("select * from ZK740040 order by numinca"));
            q.open();
            q.last();
            const qint64 highest = q.isEmpty() ? 0 : q.field(QStringLiteral("numinca")).asInt64();
            q.close();
            return highest;
        },
        [this](qint64 n) {
            vetra::db::Query &q = queZPDR();
            q.clear();
            // All six columns are written, with the period days bound as dates.
            q.add(QStringLiteral("insert into ZK740040 (numinca,descinca,tipoinca,catinca,dtinicioinca,dtfiminca)"));
            q.add(QStringLiteral("values (:pNumIdtoInqr,:pDesInqrCani,:pTipEndm,:pTipCatg,:pDatInicInqr,:pDatFimInqr)"));
            q.bind(QStringLiteral("pNumIdtoInqr"), n);
            q.bind(QStringLiteral("pDesInqrCani"), dleDes_Inqr_Cani->text());
            q.bind(QStringLiteral("pTipEndm"), cbbTip_Endm->currentText());
            q.bind(QStringLiteral("pTipCatg"), cbbTip_Catg->currentText());
            q.bind(QStringLiteral("pDatInicInqr"), mseDat_Inic_Inqr_Cani->date());
            q.bind(QStringLiteral("pDatFimInqr"), mseDat_Fim_Inqr_Cani->date());
            q.exec();
        });
    if (!number)
        return;
    // The new number becomes the session's current inquiry before the key is stored and the fields
    // are cleared.
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    dleDes_Inqr_Cani->setFocus(Qt::OtherFocusReason);
}

void TfrmINQCAN::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The trimmed number serves both as the update's key and as the value given to makeCurrent.
    const QString number = edtNum_Idto_Inqr_Cani->text().trimmed();
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740040 set descinca=:pDesInqrCani,tipoinca=:pTipEndm,catinca=:pTipCatg,"));
    q.add(QStringLiteral("dtinicioinca=:pDatInicInqr,dtfiminca=:pDatFimInqr where numinca=:pNumIdtoInqr"));
    q.bind(QStringLiteral("pDesInqrCani"), dleDes_Inqr_Cani->text());
    q.bind(QStringLiteral("pTipEndm"), cbbTip_Endm->currentText());
    q.bind(QStringLiteral("pTipCatg"), cbbTip_Catg->currentText());
    q.bind(QStringLiteral("pDatInicInqr"), mseDat_Inic_Inqr_Cani->date());
    q.bind(QStringLiteral("pDatFimInqr"), mseDat_Fim_Inqr_Cani->date());
    q.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(number));
    // An inquiry that no longer exists does not become the current one.
    if (q.exec() > 0)
        makeCurrent(number);
    // Whether or not a row changed, the fields are cleared, the previous key restored and the mode
    // fields set again.
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNum_Idto_Inqr_Cani->setFocus(Qt::OtherFocusReason);
}

void TfrmINQCAN::ExcluiRegistro()
{
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740040 where numinca = :pNumIdtoInqr"));
    // Deletes by the number shown. The statement's row count is not looked at, and the session's
    // current inquiry is left as it was.
    q.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(edtNum_Idto_Inqr_Cani->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNum_Idto_Inqr_Cani->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the inquiry shown becomes the current one.
void TfrmINQCAN::ConsultaRegistro()
{
    // A number of spaces only counts as empty.
    const QString number = edtNum_Idto_Inqr_Cani->text().trimmed();
    // An unknown number leaves the description empty: nothing to make current then.
    if (!number.isEmpty() && !dleDes_Inqr_Cani->text().isEmpty())
        makeCurrent(number);
}

void TfrmINQCAN::selectByKey(vetra::db::Query &query)
{
    // Builds the select of the inquiry whose numinca equals the typed number; the text goes
    // through toInt.
    query.add(QStringLiteral("select * from ZK740040 "));
    query.add(QStringLiteral("where numinca = :pNumIdtoInqr"));
    query.bind(QStringLiteral("pNumIdtoInqr"), vetra::ui::toInt(edtNum_Idto_Inqr_Cani->text()));
}

void TfrmINQCAN::showRecord(vetra::db::Query &query)
{
    // Also called by the lookup when an entry is chosen.
    edtNum_Idto_Inqr_Cani->setText(query.field(QStringLiteral("numinca")).asString());
    dleDes_Inqr_Cani->setText(query.field(QStringLiteral("descinca")).asString());
    // The stored disease is trimmed and matched exactly. A value other than LV or LTA gives index
    // -1, which leaves the combo blank.
    cbbTip_Endm->setCurrentIndex(cbbTip_Endm->findText(query.field(QStringLiteral("tipoinca")).asString().trimmed()));
    // Set as edit text, so a category outside the list still shows.
    cbbTip_Catg->setEditText(query.field(QStringLiteral("catinca")).asString().trimmed());
    mseDat_Inic_Inqr_Cani->setDate(query.field(QStringLiteral("dtinicioinca")).asDate());
    mseDat_Fim_Inqr_Cani->setDate(query.field(QStringLiteral("dtfiminca")).asDate());
}

void TfrmINQCAN::makeCurrent(const QString &number)
{
    vetra::shell::Session &s = vetra::shell::session();
    const QString description = dleDes_Inqr_Cani->text();
    const QString start = vetra::ui::formatDate(mseDat_Inic_Inqr_Cani->date());
    const QString end = vetra::ui::formatDate(mseDat_Fim_Inqr_Cani->date());
    // The three number slots and both copies of the description and the days receive the same
    // values together.
    s.vNumInca = s.vNumInca2 = s.vNumInca3 = number;
    s.vDescInca = s.vDescInca2 = description;
    s.vDtInicioInca = s.vDtInicioInca2 = start;
    s.vDtFimInca = s.vDtFimInca2 = end;
    // The title is built from the same four values, with the days as formatDate text.
    s.vTituloInquerito = vetra::shell::Session::tituloInquerito(number, description, start, end);
}
