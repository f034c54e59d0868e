/*
 * Lists every laboratory code of the inquiry with its creator in a grid, shows the current code's
 * bulletins in a read-only box, and removes a code through the PickActionScreen action flow.
 * qryPrincipal feeds the grid. Each time it opens or scrolls, the detail box is rebuilt. Each
 * title click, and each reload, reopens the query in the order held by m_sortedColumn. Deletion
 * hands runAction an Action whose callbacks are evaluated on a query row.
 */
#include "lab_intake/reception/TfrmExcluiCodLab.h"

#include "lab_intake/kits/LaboratoryOnly.h"
#include "lab_intake/reception/ReceptionSupport.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "lab_intake/records/reception/LabCodeLists.h"
#include "lab_intake/records/reception/Reception.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::lab_intake::inquiryNumber;
using vetra::lab_intake::LabCodeLists;
using vetra::ui::messages;
namespace labCodeMessage = vetra::lab_intake::labCodeMessage;

namespace {

// The columns a title click sorts by: code, creation date, creator.
constexpr int sortableColumns = 3;

} // namespace

TfrmExcluiCodLab::TfrmExcluiCodLab(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmExcluiCodLab"));
    setWindowTitle(QStringLiteral("Exclusão de código laboratório."));

    // The list query runs on the main connection and is owned by the dialog.
    qryPrincipal = new Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"), QStringLiteral("Códigos do laboratório"));
    dbgPrincipal->setColumns({{QStringLiteral("codlab"), QStringLiteral("Cód. laboratório")},
                              {QStringLiteral("dtcodlab"), QStringLiteral("Data de criação")},
                              {QStringLiteral("nmauxsan"), QStringLiteral("Usuário que gerou o código")}});
    dbgPrincipal->bind(*qryPrincipal);
    memPrinciapl = makeField<QPlainTextEdit>(QStringLiteral("memPrinciapl"), QStringLiteral("Detalhes do código"));
    memPrinciapl->setReadOnly(true);
    mkeCodLab = makeField<QLineEdit>(QStringLiteral("mkeCodLab"));
    mkeCodLab->setValidator(new vetra::framework::UpperCaseValidator(mkeCodLab));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Localizar"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Exclir lote"));

    auto *find = new QHBoxLayout;
    find->addWidget(makeLabel(QStringLiteral("Localizar código:"), mkeCodLab));
    find->addWidget(mkeCodLab);
    find->addWidget(BitBtn2);
    find->addStretch(1);
    find->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgPrincipal, 3);
    layout->addWidget(memPrinciapl, 1);
    layout->addLayout(find);
    resize(620, 480);

    // Both afterOpen and afterScroll go to the same handler. This keeps the detail box in step
    // with the first row after every reopen, as well as after moving between rows.
    connect(qryPrincipal, &Query::afterOpen, this, &TfrmExcluiCodLab::qryPrincipalAfterScroll);
    connect(qryPrincipal, &Query::afterScroll, this, &TfrmExcluiCodLab::qryPrincipalAfterScroll);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, [this](int column) { dbgPrincipalTitleClick(column); });
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmExcluiCodLab::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmExcluiCodLab::BitBtn1Click);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmExcluiCodLab::firstShown()
{
    // Users refused by mayWorkOnLaboratory have the dialog rejected through a zero-delay timer, so
    // the close happens from the event loop rather than inside the show handling. In that case
    // FormShow is skipped and no list is opened.
    if (!vetra::lab_intake::mayWorkOnLaboratory(this)) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    FormShow();
}

void TfrmExcluiCodLab::FormShow()
{
    // Every show starts in column 1 order (creation date), whatever order an earlier title click
    // left.
    m_sortedColumn = 1;
    openList();
}

void TfrmExcluiCodLab::openList()
{
    qryPrincipal->close();
    // The column index is converted straight into CodeOrder, so columns 0, 1 and 2 select the
    // enumeration values 0, 1 and 2.
    LabCodeLists::openCodesWithCreator(*qryPrincipal, inquiryNumber(), LabCodeLists::CodeOrder(m_sortedColumn));
}

void TfrmExcluiCodLab::dbgPrincipalTitleClick(int column)
{
    // A click on any other column, or a negative index, leaves both the order and the title
    // colours unchanged.
    if (column < 0 || column >= sortableColumns)
        return;
    m_sortedColumn = column;
    // The clicked title turns blue, the others back to the default.
    for (int c = 0; c < sortableColumns; ++c)
        dbgPrincipal->setTitleColor(c, c == column ? QColor(Qt::blue) : QColor());
    openList();
}

void TfrmExcluiCodLab::qryPrincipalAfterScroll()
{
    // The box is cleared first, so a closed or empty list leaves it blank instead of showing the
    // previous code's details.
    memPrinciapl->clear();
    if (!qryPrincipal->isOpen() || qryPrincipal->isEmpty())
        return;
    const QString code = qryPrincipal->field(QStringLiteral("codlab")).asString();
    QStringList lines{QStringLiteral("Código: ") + code,
                      QStringLiteral("Data de criação: ") + qryPrincipal->field(QStringLiteral("dtcodlab")).asString(),
                      QStringLiteral("Usuário do labortário : ") + qryPrincipal->field(QStringLiteral("nmauxsan")).asString()};
    // A blank code skips the bulletin lookup, and the box shows only the three heading lines.
    if (!code.trimmed().isEmpty()) {
        QStringList numbers;
        // The bulletin numbers are joined with commas and then counted; for example, bulletins 12
        // and 15 give "12,15" and a total of 2.
        for (const vetra::lab_intake::CodedBulletin &b : vetra::lab_intake::bulletinsWithCode(vetra::db::mainConnection(), inquiryNumber(), code))
            numbers << QString::number(b.numboletim);
        lines << QStringLiteral("Número do boletin(s): ") + numbers.join(QLatin1Char(','))
              << QStringLiteral("Total de boletin: ") + QString::number(numbers.size());
    }
    vetra::ui::showText(memPrinciapl, lines.join(QLatin1Char('\n')));
}

void TfrmExcluiCodLab::BitBtn2Click()
{
    // Blank input, or a list that is not open, does nothing. A code that is not found is refused
    // on the search field with the not-found message.
    const QString wanted = mkeCodLab->text().trimmed();
    if (wanted.isEmpty() || !qryPrincipal->isOpen())
        return;
    if (!qryPrincipal->locate(QStringLiteral("codlab"), wanted, Query::CaseInsensitive))
        refuse(mkeCodLab, labCodeMessage::notFound);
}

void TfrmExcluiCodLab::BitBtn1Click()
{
    auto codeOf = [](Query &row) { return row.field(QStringLiteral("codlab")).asString().trimmed(); };
    Action remove;
    remove.notFound = labCodeMessage::notFound;
    remove.notFoundAs = Notice::Info;
    // A row counts only when its code is non-blank and still has bulletins. notFound and
    // notFoundAs above supply the message and notice kind for any other case.
    remove.picks = [codeOf](Query &row) {
        const QString code = codeOf(row);
        return !code.isEmpty() && !vetra::lab_intake::bulletinsWithCode(vetra::db::mainConnection(), inquiryNumber(), code).isEmpty();
    };
    // The same release check as the code administration: a released result keeps its code.
    remove.refusal = [codeOf](Query &row) {
        // Returns the released message when any result under the code has been released, and an
        // empty string otherwise.
        return vetra::lab_intake::labCodeHasReleasedResults(vetra::db::mainConnection(), inquiryNumber(), codeOf(row))
                   ? labCodeMessage::released
                   : QString();
    };
    remove.question = [codeOf](Query &row) {
        return QStringLiteral("O protocolo código: ") + codeOf(row)
               + QStringLiteral(" será excluído definitivamente. \r Realmente deseja exclui-lo?");
    };
    // Answering no to the question reloads the list through reload, which reopens it in the
    // current order.
    remove.reloadOnNo = true;
    remove.act = [codeOf](Query &row) -> Outcome {
        try {
            // NotFound is passed as the rule for a code without bulletins, where the
            // administration screen passes Deletable. An IntakeRefused becomes a failed outcome
            // carrying its own message, shown as information.
            vetra::lab_intake::deleteLabCode(vetra::db::mainConnection(), inquiryNumber(), codeOf(row),
                                             vetra::lab_intake::CodeWithoutBulletins::NotFound);
        } catch (const vetra::lab_intake::IntakeRefused &refused) {
            return {false, refused.message(), Notice::Info};
        } catch (const vetra::db::DbError &e) {
            // A database error becomes a failed outcome whose text saveFailureText builds from the
            // error and the fixed failure line.
            return {false, vetra::db::saveFailureText(e, QStringLiteral("Operação FALHOU!\rEntre em contato com a KIRVANTE.")),
                    Notice::Info};
        }
        return {true, QStringLiteral("Operação realizada com sucesso!"), Notice::Info};
    };
    runAction(remove);
}
