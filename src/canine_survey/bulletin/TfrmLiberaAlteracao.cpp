/*
 * Grants a district a time-limited release to alter one bulletin of the session's inquiry, and
 * withdraws releases, both behind the central supervisor's password. The list on the right is read
 * from the server on first show and after each action, and each item keeps its bulletin, district,
 * record key and limit in item data roles, apart from its text. Both buttons go through
 * runFormAction: a check lambda that can refuse and fills values shared with the action lambda,
 * which does the write and returns an Outcome. The values parsed by the checks are the ones the
 * write uses.
 */
#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"

#include "canine_survey/records/bulletin/BulletinReleaseList.h"
#include "framework/FormBuilder.h"
#include "framework/FormRights.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "registers/records/staff/CentralSupervisor.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using vetra::framework::session;

namespace {

// Releasing reads the district as the first four characters of the combo text, so this item gives
// district 0.
const QString centralItem = QStringLiteral("0000 - NEBU CENTRAL / CCZ");

// What a list item stands for; its text is only for the eye.
constexpr int bulletinRole = Qt::UserRole;
constexpr int districtRole = Qt::UserRole + 1;
constexpr int keyRole = Qt::UserRole + 2;
constexpr int limitRole = Qt::UserRole + 3;

} // namespace

TfrmLiberaAlteracao::TfrmLiberaAlteracao(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmLiberaAlteracao"));
    setWindowTitle(QStringLiteral("336 - Liberar boletim para alteração."));
    setProperty("Tag", formNumber);

    Memo1 = makeField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("Instruções"));
    Memo1->setReadOnly(true);
    vetra::ui::showText(Memo1, QStringList{
        QStringLiteral("1-Digitar a senha especial de acesso;"),
        QStringLiteral("2-Selecionar o distrito correspondente ao boletim para alteração;"),
        QStringLiteral("3- Digitar o número do boletim para alteração;"),
        QStringLiteral("4- Selecionar a data limite para alteração do boletim;"),
        QStringLiteral("5- Clicar na aba “Liberar”;"),
        QStringLiteral("6- O boletim liberado deve aparecer na aba “Boletins liberados”."),
        QStringLiteral("OBS: O boletim liberado pode ser bloqueado a qualquer momento pelo KOLVA."),
    }.join(QLatin1Char('\n')));
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setMaximumHeight(130);

    mkeSenha = makeField<QLineEdit>(QStringLiteral("mkeSenha"));
    mkeSenha->setEchoMode(QLineEdit::Password);
    mkeSenha->setValidator(new vetra::framework::UpperCaseValidator(mkeSenha));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->setEditable(true);
    cbbDistrito->addItem(centralItem);
    cbbDistrito->addItems(vetra::registers::HealthDistricts::items());
    // Starts with no district chosen, so the check refuses until one is picked. Text typed into
    // the editable combo is not added as an item; text without a leading number later fails as
    // "not found".
    cbbDistrito->setCurrentIndex(-1);
    cbbDistrito->setInsertPolicy(QComboBox::NoInsert);

    mkeBoletim = makeField<QLineEdit>(QStringLiteral("mkeBoletim"));
    // At most nine digits, so any accepted number fits an int (999999999 is below 2147483647). An
    // empty text passes here and is refused when releasing.
    mkeBoletim->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), mkeBoletim));

    dtpDataLimite = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataLimite"));
    dtpMinuto = makeField<vetra::ui::TimePicker>(QStringLiteral("dtpMinuto"));
    const QTime now = QTime::currentTime();
    // Milliseconds are dropped, e.g. 14:05:09.731 shows as 14:05:09.
    vetra::ui::showTime(dtpMinuto, QTime(now.hour(), now.minute(), now.second()));

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Liberar"));
    cklBoletimLiberado = makeField<QListWidget>(QStringLiteral("cklBoletimLiberado"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Bloquear selecionado"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmLiberaAlteracao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmLiberaAlteracao::BitBtn2Click);

    // Recording a release is an insert of the form, removing one a deletion.
    const vetra::framework::FormRights rights = vetra::framework::FormRights::forForm(formNumber);
    BitBtn1->setEnabled(rights.inserir);
    BitBtn2->setEnabled(rights.excluir);

    auto *left = new QFormLayout;
    vetra::framework::FormBuilder(left, this)
        .row(QStringLiteral("Senha especial:"), mkeSenha)
        .row(QStringLiteral("Distrito:"), cbbDistrito)
        .row(QStringLiteral("Numero do boletim:"), mkeBoletim)
        .row(QStringLiteral("Data limite:"), dtpDataLimite)
        .row(QStringLiteral("Hora:"), dtpMinuto);
    left->addRow(BitBtn1);

    auto *right = new QVBoxLayout;
    right->addWidget(makeLabel(QStringLiteral("Boletins liberados:"), cklBoletimLiberado));
    right->addWidget(cklBoletimLiberado, 1);
    right->addWidget(BitBtn2);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(columns, 1);
    // The steps of the instructions down the left column, then the releases listed on the right.
    vetra::framework::FormBuilder::tabOrder(
        {mkeSenha, cbbDistrito, mkeBoletim, dtpDataLimite, dtpMinuto, BitBtn1, cklBoletimLiberado, BitBtn2});

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(720, 420);
    mkeSenha->setFocus(Qt::OtherFocusReason);
}

void TfrmLiberaAlteracao::firstShown()
{
    formShow();
}

void TfrmLiberaAlteracao::formShow()
{
    // The default limit date comes from the server's clock; the time picker above used the local
    // clock.
    vetra::ui::showDate(dtpDataLimite, vetra::db::mainConnection().serverNow().date());
    listReleases();
}

// Cleared first, so repeated reads never stack items. Bulletin 123 of district 5 reads "123 -
// <formatted limit> Distrito: 5". Every item starts unticked.
void TfrmLiberaAlteracao::listReleases()
{
    cklBoletimLiberado->clear();
    for (const vetra::canine_survey::BulletinReleaseRow &row :
         vetra::canine_survey::BulletinReleaseList::all(vetra::db::mainConnection())) {
        auto *item = new QListWidgetItem(QString::number(row.numboletim) + QStringLiteral(" - ")
                                             + vetra::ui::formatDateTime(row.dtLimite) + QStringLiteral(" Distrito: ")
                                             + QString::number(row.numdistrito),
                                         cklBoletimLiberado);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setData(bulletinRole, row.numboletim);
        item->setData(districtRole, row.numdistrito);
        item->setData(keyRole, row.id);
        item->setData(limitRole, row.dtLimite);
    }
}

bool TfrmLiberaAlteracao::specialPasswordMissing()
{
    if (!mkeSenha->text().trimmed().isEmpty())
        return false;
    refuse(mkeSenha, QStringLiteral("Falta digitar a senha especial!"));
    return true;
}

bool TfrmLiberaAlteracao::specialPasswordWrong()
{
    if (vetra::registers::CentralSupervisor::verifyPassword(vetra::db::mainConnection(), mkeSenha->text()))
        return false;
    refuse(mkeSenha, QStringLiteral("Senha não confere"));
    return true;
}

// Compares with the list as last read, by bulletin and district only. The roles hold no inquiry,
// so a pair released in another inquiry also counts as listed.
bool TfrmLiberaAlteracao::alreadyListed(int numboletim, int numdistrito) const
{
    for (int i = 0; i < cklBoletimLiberado->count(); ++i) {
        const QListWidgetItem *item = cklBoletimLiberado->item(i);
        if (item->data(bulletinRole).toInt() == numboletim && item->data(districtRole).toInt() == numdistrito)
            return true;
    }
    return false;
}

bool TfrmLiberaAlteracao::bulletinHasSamples(int numboletim, int numdistrito)
{
    // The key is ordered inquiry, district, bulletin; the inquiry is the session's vNumInca,
    // trimmed.
    return vetra::canine_survey::BulletinReleaseList::bulletinHasSamples(
        vetra::db::mainConnection(), {session().vNumInca.trimmed().toInt(), numdistrito, numboletim});
}

void TfrmLiberaAlteracao::insertRelease(int numboletim, int numdistrito)
{
    const QTime time = dtpMinuto->time();
    // The limit takes its date from the date picker and its time, to the second, from the time
    // picker.
    const QDateTime limit(dtpDataLimite->date(), QTime(time.hour(), time.minute(), time.second()));
    // The session's vCdauxsan, trimmed and read as a number, goes in with the key and the limit.
    vetra::canine_survey::BulletinReleaseList::grant(vetra::db::mainConnection(),
                                                     {session().vNumInca.trimmed().toInt(), numdistrito, numboletim},
                                                     limit, session().vCdauxsan.trimmed().toInt());
}

// Fills both out-parameters for the write. The order of the checks decides which message the user
// gets. The duplicate check runs only when both numbers parse, and before the password is checked
// against the server. A number or district that does not parse ends as "Boletim não encontrado!",
// like a bulletin without samples. For example, "000123" with "0000 - NEBU CENTRAL / CCZ" gives
// bulletin 123, district 0.
bool TfrmLiberaAlteracao::releaseChecks(int &numboletim, int &numdistrito)
{
    if (specialPasswordMissing())
        return false;
    if (cbbDistrito->currentText().isEmpty())
        return refuse(cbbDistrito, QStringLiteral("Falta selecionar o distrito!"));
    const QString typed = mkeBoletim->text().trimmed();
    if (typed.isEmpty())
        return refuse(mkeBoletim, QStringLiteral("Falta informar o boletim!"));
    bool numberOk = false;
    bool districtOk = false;
    numboletim = typed.toInt(&numberOk);
    numdistrito = cbbDistrito->currentText().left(4).trimmed().toInt(&districtOk);
    if (numberOk && districtOk && alreadyListed(numboletim, numdistrito))
        return refuse(mkeBoletim, QStringLiteral("Este boletim já foi incluído!"));
    if (specialPasswordWrong())
        return false;
    if (!numberOk || !districtOk || !bulletinHasSamples(numboletim, numdistrito))
        return refuse(mkeBoletim, QStringLiteral("Boletim não encontrado!"));
    return true;
}

void TfrmLiberaAlteracao::BitBtn1Click()
{
    // Locals captured by reference: the check fills them and the write reads them, so both lambdas
    // must run within this call.
    int numboletim = 0;
    int numdistrito = 0;
    runFormAction({[&] { return releaseChecks(numboletim, numdistrito); }, {}, [&] {
                       // A failed write is told before the list is read again.
                       Outcome outcome{true, {}, Notice::Error, false};
                       try {
                           insertRelease(numboletim, numdistrito);
                       } catch (const vetra::db::DbError &e) {
                           // The server's failure text, with the given text to fall back on.
                           outcome = {false, vetra::db::saveFailureText(e, QStringLiteral("Erro ao tentar gravar.")),
                                      Notice::Error, false};
                       }
                       // A release that failed keeps the limit typed for the next try.
                       outcome.afterTelling = [this, released = outcome.done] {
                           // Captured as a copy of the outcome at this point, so the callback sees
                           // the final success or failure.
                           if (released)
                               formShow();
                           else
                               listReleases();
                       };
                       return outcome;
                   }});
}

void TfrmLiberaAlteracao::BitBtn2Click()
{
    // Filled by the check and read by the action, so the check must run first.
    QList<QListWidgetItem *> ticked;
    const auto checks = [&] {
        // The password is checked before the list is scanned, so a wrong password is reported even
        // when nothing is ticked.
        if (specialPasswordMissing() || specialPasswordWrong())
            return false;
        for (int i = 0; i < cklBoletimLiberado->count(); ++i) {
            if (cklBoletimLiberado->item(i)->checkState() == Qt::Checked)
                ticked << cklBoletimLiberado->item(i);
        }
        if (ticked.isEmpty())
            return refuse(cklBoletimLiberado, QStringLiteral("Nenhum boletim selecionado!"));
        return true;
    };
    runFormAction({checks, {}, [&] {
                       // Every listed row of a ticked pair, as listed: the removal takes the pair in
                       // every inquiry, and refuses when another user changed it since.
                       const auto samePair = [](const QListWidgetItem *a, const QListWidgetItem *b) {
                           return a->data(bulletinRole) == b->data(bulletinRole)
                                  && a->data(districtRole) == b->data(districtRole);
                       };
                       QList<vetra::canine_survey::BulletinReleaseRow> releases;
                       for (int i = 0; i < cklBoletimLiberado->count(); ++i) {
                           const QListWidgetItem *item = cklBoletimLiberado->item(i);
                           // Ticking one row sends every listed row with the same bulletin and
                           // district. For example, rows with keys 7 and 9 for bulletin 123,
                           // district 5 both go when either is ticked.
                           if (std::any_of(ticked.cbegin(), ticked.cend(),
                                           [&](const QListWidgetItem *t) { return samePair(t, item); }))
                               releases << vetra::canine_survey::BulletinReleaseRow{
                                   item->data(bulletinRole).toInt(), item->data(limitRole).toDateTime(),
                                   item->data(districtRole).toInt(), item->data(keyRole).toLongLong()};
                       }
                       try {
                           // Each row goes with its key and its limit as listed.
                           vetra::canine_survey::BulletinReleaseList::revoke(vetra::db::mainConnection(), releases);
                       } catch (const vetra::db::DbError &e) {
                           // Nothing was removed; the list is read again to show the other user's change.
                           if (!e.isRowChanged())
                               throw;
                           // A changed row is shown as a warning with the server's message. The
                           // last field is set, as on success.
                           return Outcome{false, e.message(), Notice::Warning, true};
                       }
                       return Outcome{true, {}, Notice::Info, true};
                   }});
}
