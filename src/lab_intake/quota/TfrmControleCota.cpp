/*
 * The quota ledger screen has four tabs, in this index order: transfer between units, initial
 * distribution of a month, a unit's monthly summary, and report buttons. Each entry tab follows
 * the same cycle: its New button clears and unlocks the fields, Save checks them in a fixed order,
 * writes through the lab_intake quota records and shows the month's movements, then clears and
 * locks again; Cancel clears and locks both tabs. The enabled state of a tab's Save button marks
 * an open entry. Tab switches go through onTabChanged, which undoes the switch, asks
 * PageControl1Changing whether the old tab may be left, and only then moves on, tracking the shown
 * tab in m_currentTab.
 */
#include "lab_intake/quota/TfrmControleCota.h"

#include "framework/Districts.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/quota/TfrmSelRelControleCota.h"
#include "lab_intake/records/IntakeRefusal.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/quota/QuotaLedger.h"
#include "lab_intake/records/quota/QuotaLedgerReports.h"
#include "lab_intake/inquiry_reports/TfrmRelIC20.h"
#include "lab_intake/inquiry_reports/TfrmRelIC21.h"
#include "lab_intake/inquiry_reports/TfrmRelIC22.h"
#include "lab_intake/inquiry_reports/TfrmRelIC23.h"
#include "lab_intake/inquiry_reports/TfrmRelIC24.h"
#include "lab_intake/inquiry_reports/TfrmRelIC25.h"
#include "lab_intake/inquiry_reports/TfrmRelIC26.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Messages shared by the two entry tabs and the summary and report handlers.
const QString missingMonth = QStringLiteral("Falta selecionar mês.");
const QString missingQuantity = QStringLiteral("Falta informar a quantidade de cota.");
const QString operationFailed = QStringLiteral("Erro na operação!");
const QString badQuantity = QStringLiteral("Erro nos dados informados.Verifique o campo \"Quant. em cota:\"");
const QString reportFailed = QStringLiteral("Erro na manipulação do relatório. Tente novamente.");
// Items that summaryHeading cuts at their own offsets; all other items are cut at a single fixed
// offset.
const QString centralItem = QStringLiteral("11 - Nível Central - BAXEL");
const QString poolItem = QStringLiteral("10 - KOLVA");

const QStringList monthNames{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                             QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                             QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                             QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

// Fills items "1 - Janeiro" to "12 - Dezembro" with nothing selected, so currentText is empty and
// monthOf reads 0 until the user picks one.
QComboBox *monthList(QComboBox *combo)
{
    for (int m = 1; m <= 12; ++m)
        combo->addItem(QStringLiteral("%1 - %2").arg(m).arg(monthNames[m - 1]));
    combo->setCurrentIndex(-1);
    return combo;
}

// The item's text after its first "-".
QString afterDash(const QString &item)
{
    // For example "5 - CD" gives " CD", leading blank included; an item without a dash comes back
    // whole.
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    return dash < 0 ? item : item.mid(dash + 1);
}

// The typed quantity, when it is a whole number.
std::optional<int> wholeNumber(const QString &text)
{
    // Turns the conversion exception into an empty result, so the initial distribution can skip
    // its pre-check for a non-numeric quantity and let the later conversion report it.
    try {
        return vetra::ui::toInt(text);
    } catch (const vetra::ui::ConversionError &) {
        return std::nullopt;
    }
}

// The summary's heading, cut from the chosen item.
QString summaryHeading(const QString &item)
{
    // The cuts are fixed character counts, not a search for the dash: "10 - KOLVA".mid(4) gives "
    // KOLVA", and any other item loses exactly its first nine characters whatever its code length.
    if (item == centralItem || item == poolItem)
        return item.mid(4);
    if (item == QStringLiteral("0000 - CCZ"))
        return item.mid(6);
    return item.mid(9);
}

// Reads the unit's movement lines for the session's inquiry and the month, formats them under the
// heading and joins them one per line; database errors propagate to the caller, which catches
// DbError.
QString memoText(const QString &heading, int unit, int month)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    return vetra::lab_intake::quotaMovementMemo(
               heading, vetra::lab_intake::quotaMovementLines(db, unit, vetra::lab_intake::sessionInquiry(), month), false)
        .join(QLatin1Char('\n'));
}

} // namespace

TfrmControleCota::TfrmControleCota(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmControleCota"));
    setWindowTitle(QStringLiteral("038 - Controle de cota."));
    // The form number is exposed as the "Tag" property.
    setProperty("Tag", formNumber);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Each call appends a tab, so the call order below fixes the indexes: transfer 0, initial
    // distribution 1, summary 2, reports 3; m_currentTab starts at 0 to match the first.
    auto page = [&](const QString &name, const QString &caption) {
        auto *w = new QWidget;
        w->setObjectName(name);
        PageControl1->addTab(w, caption);
        return w;
    };
    auto memo = [&](const QString &name) {
        // Summary memos are output only; they are filled by showText after a save or a summary
        // request.
        auto *m = makeField<QPlainTextEdit>(name);
        m->setReadOnly(true);
        return m;
    };

    // Transfer.
    QWidget *tab1 = page(QStringLiteral("TabSheet1"), QStringLiteral("Remanejamento de cota:"));
    // Each page has its own month list, so clearing one page's entry leaves the others' choices
    // alone.
    cbbMesRemaneja = monthList(makeField<QComboBox>(QStringLiteral("cbbMesRemaneja")));
    cbbDoador = makeField<QComboBox>(QStringLiteral("cbbDoador"));
    cbbBeneficiado = makeField<QComboBox>(QStringLiteral("cbbBeneficiado"));
    mkeQtCotaRemaneja = makeField<QLineEdit>(QStringLiteral("mkeQtCotaRemaneja"));
    bmpNovoRemanejamento = makeButton(QStringLiteral("bmpNovoRemanejamento"), QStringLiteral("&Novo remanejamento"));
    bmpGravarNovoRemanejamento = makeButton(QStringLiteral("bmpGravarNovoRemanejamento"), QStringLiteral("&Gravar"));
    bmpCancelarNovoRemanejamento = makeButton(QStringLiteral("bmpCancelarNovoRemanejamento"), QStringLiteral("&Cancelar"));
    memResumoRemanejamento = memo(QStringLiteral("memResumoRemanejamento"));
    {
        auto *form = new QFormLayout;
        vetra::framework::FormBuilder(form, this)
            .row(QStringLiteral("Mês de referência:"), cbbMesRemaneja)
            .row(QStringLiteral("Distrito doador:"), cbbDoador)
            .row(QStringLiteral("Distrito beneficiado:"), cbbBeneficiado)
            .row(QStringLiteral("Quant. em cota:"), mkeQtCotaRemaneja);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(bmpNovoRemanejamento);
        buttons->addWidget(bmpGravarNovoRemanejamento);
        buttons->addWidget(bmpCancelarNovoRemanejamento);
        auto *l = new QVBoxLayout(tab1);
        l->addLayout(form);
        l->addLayout(buttons);
        l->addWidget(makeLabel(QStringLiteral("Resumo:"), memResumoRemanejamento));
        l->addWidget(memResumoRemanejamento);
        // The buttons of the entry come before its summary.
        vetra::framework::FormBuilder::tabOrder({cbbMesRemaneja, cbbDoador, cbbBeneficiado, mkeQtCotaRemaneja, bmpNovoRemanejamento,
                                                 bmpGravarNovoRemanejamento, bmpCancelarNovoRemanejamento, memResumoRemanejamento});
    }

    // Initial distribution.
    QWidget *tab3 = page(QStringLiteral("TabSheet3"), QStringLiteral("Distribuição inicial do mês:"));
    cbbMesNova = monthList(makeField<QComboBox>(QStringLiteral("cbbMesNova")));
    cbbDistritoNova = makeField<QComboBox>(QStringLiteral("cbbDistritoNova"));
    // The initial distribution offers this single item, and no district rows are added to this
    // list below.
    cbbDistritoNova->addItem(QStringLiteral("0000 - KOLVA"));
    cbbDistritoNova->setCurrentIndex(-1);
    mkeQtCotaNova = makeField<QLineEdit>(QStringLiteral("mkeQtCotaNova"));
    bmpNovaCotaInicial = makeButton(QStringLiteral("bmpNovaCotaInicial"), QStringLiteral("&Nova remesa de cota"));
    bmpGravaCotaInicial = makeButton(QStringLiteral("bmpGravaCotaInicial"), QStringLiteral("&Gravar"));
    bmpCancelCotaInicial = makeButton(QStringLiteral("bmpCancelCotaInicial"), QStringLiteral("&Cancelar"));
    memResumoNova = memo(QStringLiteral("memResumoNova"));
    {
        auto *form = new QFormLayout;
        vetra::framework::FormBuilder(form, this)
            .row(QStringLiteral("Mês de referência:"), cbbMesNova)
            .row(QStringLiteral("Distrito:"), cbbDistritoNova)
            .row(QStringLiteral("Quant. em cota:"), mkeQtCotaNova);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(bmpNovaCotaInicial);
        buttons->addWidget(bmpGravaCotaInicial);
        buttons->addWidget(bmpCancelCotaInicial);
        auto *l = new QVBoxLayout(tab3);
        l->addLayout(form);
        l->addLayout(buttons);
        l->addWidget(makeLabel(QStringLiteral("Resumo:"), memResumoNova));
        l->addWidget(memResumoNova);
        vetra::framework::FormBuilder::tabOrder(
            {cbbMesNova, cbbDistritoNova, mkeQtCotaNova, bmpNovaCotaInicial, bmpGravaCotaInicial, bmpCancelCotaInicial, memResumoNova});
    }

    // Summary.
    QWidget *tab2 = page(QStringLiteral("TabSheet2"), QStringLiteral("Resumo das cotas:"));
    cbbMesResumo = monthList(makeField<QComboBox>(QStringLiteral("cbbMesResumo")));
    cbbDistritoResumo = makeField<QComboBox>(QStringLiteral("cbbDistritoResumo"));
    bmpGerarResumo = makeButton(QStringLiteral("bmpGerarResumo"), QStringLiteral("&Gerar resumo"));
    memResumoGeral = memo(QStringLiteral("memResumoGeral"));
    {
        auto *form = new QFormLayout;
        vetra::framework::FormBuilder(form, this)
            .row(QStringLiteral("Mês de referência:"), cbbMesResumo)
            .row(QStringLiteral("Distrito doador:"), cbbDistritoResumo);
        auto *l = new QVBoxLayout(tab2);
        l->addLayout(form);
        l->addWidget(bmpGerarResumo);
        l->addWidget(makeLabel(QStringLiteral("Resumo:"), memResumoGeral));
        l->addWidget(memResumoGeral);
        vetra::framework::FormBuilder::tabOrder({cbbMesResumo, cbbDistritoResumo, bmpGerarResumo, memResumoGeral});
    }

    // Reports.
    QWidget *tab4 = page(QStringLiteral("TabSheet4"), QStringLiteral("Relatórios"));
    {
        auto *l = new QVBoxLayout(tab4);
        const QStringList captions{
            QStringLiteral("RIC20 - Controle Mensal de Resultado..."),
            QStringLiteral("RIC21 - Relatório Mensal do Diagnóstico Laboratórial da LVC..."),
            QStringLiteral("RIC22 - Resultado de Exame / RIFI-ELISA..."),
            QStringLiteral("RIC23 - Controle de Amostra..."),
            QStringLiteral("RIC24 - Resultado por Distrito..."),
            QStringLiteral("RIC25 - Controle de Amostra mensal..."),
            QStringLiteral("RIC26 - Controle de Cota..."),
        };
        QList<QPushButton *> buttons;
        for (int i = 0; i < captions.size(); ++i) {
            // Buttons are named BitBtn8 to BitBtn14 in caption order, and the connections below
            // pick them by position, so a caption inserted or moved shifts which handler each
            // button runs.
            buttons << makeButton(QStringLiteral("BitBtn%1").arg(8 + i), captions.at(i));
            l->addWidget(buttons.last());
        }
        l->addStretch(1);
        connect(buttons.at(0), &QPushButton::clicked, this, &TfrmControleCota::BitBtn8Click);
        connect(buttons.at(1), &QPushButton::clicked, this, &TfrmControleCota::BitBtn9Click);
        connect(buttons.at(2), &QPushButton::clicked, this, [this] { TfrmRelIC22(this).exec(); });
        connect(buttons.at(3), &QPushButton::clicked, this, [this] { TfrmRelIC23(this).exec(); });
        connect(buttons.at(4), &QPushButton::clicked, this, [this] { TfrmRelIC24(this).exec(); });
        connect(buttons.at(5), &QPushButton::clicked, this, [this] { TfrmRelIC25(this).exec(); });
        connect(buttons.at(6), &QPushButton::clicked, this, [this] { TfrmRelIC26(this).exec(); });
    }

    // The unit lists, as the catalogue reads.
    {
        // Items are the code, a blank, then the name from its first dash on: code 5 with name "AB
        // - CD" gives "5 - CD", a name without a dash gives "5 ". unitOf reads the code back from
        // the text before the blank.
        for (const auto &row : vetra::framework::districtRows(vetra::db::mainConnection())) {
            const qsizetype dash = row.name.indexOf(QLatin1Char('-'));
            const QString item = QString::number(row.code) + QStringLiteral(" ") + (dash < 0 ? QString() : row.name.mid(dash));
            for (QComboBox *c : {cbbDoador, cbbBeneficiado, cbbDistritoResumo})
                c->addItem(item);
        }
        // The same rows fill all three lists, after which none shows a selection.
        for (QComboBox *c : {cbbDoador, cbbBeneficiado, cbbDistritoResumo})
            c->setCurrentIndex(-1);
    }

    connect(bmpNovoRemanejamento, &QPushButton::clicked, this, &TfrmControleCota::bmpNovoRemanejamentoClick);
    connect(bmpGravarNovoRemanejamento, &QPushButton::clicked, this, &TfrmControleCota::bmpGravarNovoRemanejamentoClick);
    connect(bmpCancelarNovoRemanejamento, &QPushButton::clicked, this, &TfrmControleCota::bmpCancelarClick);
    connect(bmpNovaCotaInicial, &QPushButton::clicked, this, &TfrmControleCota::bmpNovaCotaInicialClick);
    connect(bmpGravaCotaInicial, &QPushButton::clicked, this, &TfrmControleCota::bmpGravaCotaInicialClick);
    connect(bmpCancelCotaInicial, &QPushButton::clicked, this, &TfrmControleCota::bmpCancelarClick);
    connect(bmpGerarResumo, &QPushButton::clicked, this, &TfrmControleCota::bmpGerarResumoClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmControleCota::onTabChanged);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // Both entry pages open locked; only the New buttons, which the lock lists leave out, can open
    // an entry.
    lockTransfer(true);
    lockInitial(true);
    resize(620, 480);
}

int TfrmControleCota::unitOf(const QString &item)
{
    // The text before the first blank, read as a number: "5 - CD" gives 5; an empty item gives 0.
    return item.section(QLatin1Char(' '), 0, 0).toInt();
}

int TfrmControleCota::monthOf(const QString &item)
{
    // Two characters, trimmed: "1 - Janeiro" gives "1 " and so 1, "12 - Dezembro" gives 12, an
    // empty selection 0.
    return item.left(2).trimmed().toInt();
}

void TfrmControleCota::lockTransfer(bool locked)
{
    // The New button is left out so it stays usable; the Save button's state is what
    // PageControl1Changing reads as a pending entry.
    for (QWidget *w : std::initializer_list<QWidget *>{cbbMesRemaneja, cbbDoador, cbbBeneficiado, mkeQtCotaRemaneja,
                                                       bmpGravarNovoRemanejamento, bmpCancelarNovoRemanejamento})
        w->setEnabled(!locked);
}

void TfrmControleCota::lockInitial(bool locked)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbbMesNova, cbbDistritoNova, mkeQtCotaNova, bmpGravaCotaInicial,
                                                       bmpCancelCotaInicial})
        w->setEnabled(!locked);
}

void TfrmControleCota::clearTransfer()
{
    // Index -1 empties currentText, which the save checks then report as a missing choice.
    for (QComboBox *c : {cbbMesRemaneja, cbbDoador, cbbBeneficiado})
        c->setCurrentIndex(-1);
    mkeQtCotaRemaneja->clear();
    memResumoRemanejamento->clear();
}

void TfrmControleCota::clearInitial()
{
    cbbMesNova->setCurrentIndex(-1);
    cbbDistritoNova->setCurrentIndex(-1);
    mkeQtCotaNova->clear();
    memResumoNova->clear();
}

void TfrmControleCota::bmpNovoRemanejamentoClick()
{
    clearTransfer();
    // Clearing comes before unlocking so a new entry never starts from the previous one's values.
    lockTransfer(false);
    cbbMesRemaneja->setFocus();
}

void TfrmControleCota::bmpNovaCotaInicialClick()
{
    clearInitial();
    memResumoRemanejamento->clear();
    lockInitial(false);
    cbbMesNova->setFocus();
}

void TfrmControleCota::bmpCancelarClick()
{
    // Both Cancel buttons run this, so cancelling on either tab also clears and locks the other.
    clearTransfer();
    clearInitial();
    lockTransfer(true);
    lockInitial(true);
    bmpNovoRemanejamento->setEnabled(true);
}

void TfrmControleCota::bmpGravarNovoRemanejamentoClick()
{
    auto &msg = vetra::ui::messages();
    // Checks run in this order and the first failure refuses with focus on its field: month,
    // donor, receiver, blank quantity, conversion, negative value, same unit.
    if (cbbMesRemaneja->currentText().isEmpty())
        return void(refuse(cbbMesRemaneja, missingMonth));
    if (cbbDoador->currentText().isEmpty())
        return void(refuse(cbbDoador, QStringLiteral("Falta selecionar o distrito que irá doar a cota.")));
    if (cbbBeneficiado->currentText().isEmpty())
        return void(refuse(cbbBeneficiado, QStringLiteral("Falta selecionar o distrito que irá receber a cota.")));
    if (mkeQtCotaRemaneja->text().trimmed().isEmpty())
        return void(refuse(mkeQtCotaRemaneja, missingQuantity));
    int quantity = 0;
    try {
        // The conversion error has its own box; a value of zero passes all checks.
        quantity = vetra::ui::toInt(mkeQtCotaRemaneja);
    } catch (const vetra::ui::ConversionError &) {
        msg.error(badQuantity, this);
        return vetra::ui::focusField(mkeQtCotaRemaneja);
    }
    if (quantity < 0)
        return void(refuse(mkeQtCotaRemaneja, QStringLiteral("O valor da cota não pode ser negativo.")));
    const QString donorItem = cbbDoador->currentText();
    const QString receiverItem = cbbBeneficiado->currentText();
    // The comparison is on the full item text, and both lists are filled from the same rows, so
    // the same unit always gives equal text.
    if (donorItem == receiverItem)
        return void(refuse(cbbBeneficiado,
                           QStringLiteral("A unidade que vai doar as cotas é a mesma que receberá.\r Operação não permitida.")));
    // The question names the receiver by its text after the dash, e.g. " CD".
    if (!msg.confirm(QStringLiteral("Tem certeza que deseja incluir %1 cotas ao %2.").arg(quantity).arg(afterDash(receiverItem)),
                     this))
        return;

    // Month and units come from the item texts, so a selected item is needed for each, which the
    // checks above ensure.
    const int month = monthOf(cbbMesRemaneja->currentText());
    const int receiver = unitOf(receiverItem);
    try {
        // Writes the transfer for the session's inquiry with the session's vCdauxsan2 value; the
        // donor's item text is passed along beside its code.
        vetra::lab_intake::transferQuota(vetra::db::mainConnection(), unitOf(donorItem), receiver,
                                         {vetra::lab_intake::sessionInquiry(), month, quantity,
                                          vetra::framework::session().vCdauxsan2},
                                         donorItem);
    } catch (const vetra::lab_intake::IntakeRefused &e) {
        // The fields stay as typed; the central level as donor is the donor's fault, a short
        // balance the quantity's.
        using About = vetra::lab_intake::IntakeRefused::About;
        return void(refuse(e.about() == About::Donor ? static_cast<QWidget *>(cbbDoador) : mkeQtCotaRemaneja, e.message()));
    } catch (const vetra::db::DbError &e) {
        // A database failure drops the whole entry and locks the tab, unlike a refusal, which
        // keeps it.
        msg.error(vetra::db::saveFailureText(e, operationFailed), this);
        clearTransfer();
        lockTransfer(true);
        return;
    }
    try {
        // Runs only after transferQuota has returned: the summary is the receiver's month, and a
        // read failure here is reported while the entry is still cleared and locked below.
        vetra::ui::showText(memResumoRemanejamento, memoText(QStringLiteral("%1").arg(receiverItem.trimmed()), receiver, month));
    } catch (const vetra::db::DbError &e) {
        msg.error(vetra::db::saveFailureText(e, operationFailed), this);
    }
    // The summary memo is left filled; only the entry fields are reset.
    for (QComboBox *c : {cbbMesRemaneja, cbbDoador, cbbBeneficiado})
        c->setCurrentIndex(-1);
    mkeQtCotaRemaneja->clear();
    lockTransfer(true);
}

void TfrmControleCota::bmpGravaCotaInicialClick()
{
    auto &msg = vetra::ui::messages();
    if (cbbMesNova->currentText().isEmpty())
        return void(refuse(cbbMesNova, missingMonth));
    if (cbbDistritoNova->currentText().isEmpty())
        return void(refuse(cbbDistritoNova, QStringLiteral("Falta selecionar o distrito.")));
    if (mkeQtCotaNova->text().trimmed().isEmpty())
        return void(refuse(mkeQtCotaNova, missingQuantity));
    const QString unitItem = cbbDistritoNova->currentText();
    // No quantity check precedes this one, so a negative or zero whole number reaches the
    // pre-check.
    const int month = monthOf(cbbMesNova->currentText());
    // A quota taken back must still be available; asked before the question. A quantity that is
    // no whole number fails only after it, as it always did.
    if (const std::optional<int> quantity = wholeNumber(mkeQtCotaNova->text())) {
        // An empty answer means the pre-check found nothing to refuse; the operator value is left
        // empty for it.
        QString refusal;
        try {
            refusal = vetra::lab_intake::initialDistributionRefusal(
                vetra::db::mainConnection(), {vetra::lab_intake::sessionInquiry(), month, *quantity, {}}, unitItem);
        } catch (const vetra::db::DbError &e) {
            return msg.error(vetra::db::saveFailureText(e, operationFailed), this);
        }
        if (!refusal.isEmpty())
            return void(refuse(mkeQtCotaNova, refusal));
    }
    // The question shows the quantity as typed, since it may not yet be known to be a number.
    if (!msg.confirm(QStringLiteral("Tem certeza que deseja incluir %1 cota ao %2.")
                         .arg(mkeQtCotaNova->text().trimmed(), afterDash(unitItem)),
                     this))
        return;
    try {
        // Converting again here is what raises the error for a non-numeric quantity, now after the
        // confirmation.
        const int quantity = vetra::ui::toInt(mkeQtCotaNova);
        vetra::lab_intake::distributeInitialQuota(vetra::db::mainConnection(),
                                                  {vetra::lab_intake::sessionInquiry(), month, quantity,
                                                   vetra::framework::session().vCdauxsan2},
                                                  unitItem);
        // The summary is read for the laboratory pool, not for the chosen item, with the item's
        // text as heading.
        vetra::ui::showText(memResumoNova, memoText(unitItem.trimmed(), vetra::lab_intake::laboratoryPool, month));
    } catch (const vetra::lab_intake::IntakeRefused &e) {
        return void(refuse(mkeQtCotaNova, e.message()));
    } catch (const vetra::ui::ConversionError &) {
        // The operation's own error box, about the quantity that is no whole number.
        msg.error(operationFailed, this);
        return vetra::ui::focusField(mkeQtCotaNova);
    } catch (const vetra::db::DbError &e) {
        return msg.error(vetra::db::saveFailureText(e, operationFailed), this);
    }
    // Reached only when both the save and the summary read succeeded; any caught error returns
    // first, leaving the entry open and unlocked.
    cbbMesNova->setCurrentIndex(-1);
    cbbDistritoNova->setCurrentIndex(-1);
    mkeQtCotaNova->clear();
    lockInitial(true);
}

void TfrmControleCota::bmpGerarResumoClick()
{
    memResumoGeral->clear();
    const QString item = cbbDistritoResumo->currentText();
    const int month = monthOf(cbbMesResumo->currentText());
    // Nothing selected in either list gives an empty item or month 0.
    if (item.isEmpty() || month == 0) {
        // The summary cannot be read without both: the focus goes to the one missing.
        vetra::ui::messages().error(operationFailed, this);
        // With both missing the month list gets the focus.
        return vetra::ui::focusField(month == 0 ? cbbMesResumo : cbbDistritoResumo);
    }
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        // Unlike the entry tabs, this summary is for the chosen unit and is formatted with the
        // flag set.
        vetra::ui::showText(memResumoGeral, 
            vetra::lab_intake::quotaMovementMemo(
                summaryHeading(item),
                vetra::lab_intake::quotaMovementLines(db, unitOf(item), vetra::lab_intake::sessionInquiry(), month), true)
                .join(QLatin1Char('\n')));
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, operationFailed), this);
    }
}

void TfrmControleCota::BitBtn8Click()
{
    TfrmSelRelControleCota dialog(this);
    // A rejected dialog or an empty month opens nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.month().isEmpty())
        return;
    const QString month = dialog.month();
    try {
        const QList<vetra::lab_intake::MonthlyResultCount> rows = vetra::lab_intake::monthlyResultCounts(
            vetra::db::mainConnection(), vetra::lab_intake::sessionInquiry(),
            vetra::lab_intake::monthCodeOfName(month));
        // An empty result is an information message, not an error, and no report is opened.
        if (rows.isEmpty())
            return vetra::ui::messages().info(QStringLiteral("Não existem registros para o período solicitado !"), this);
        // The report title gets the chosen month name appended after a separator.
        TfrmRelIC20 report(rows, TfrmRelIC20::title + QStringLiteral("  - ") + month, this);
        report.exec();
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, reportFailed), this);
    }
}

void TfrmControleCota::BitBtn9Click()
{
    // The default answer is the current month's code, so the report always gets some code.
    const QString current = TfrmRelIC20::currentMonthCode();
    // As the old input box did, a cancelled box answers its default.
    const QString answer = vetra::ui::inputQuery(this, QStringLiteral("RIC20 - Re"),
                                                 QStringLiteral("Informe o mês. Exmplo:JN,FV,MR..."), current)
                               .value_or(current);
    // The code is trimmed and upper-cased, e.g. " jn" becomes "JN"; it is not checked against any
    // list.
    TfrmRelIC21 report(answer.trimmed().toUpper(), this);
    report.exec();
}

bool TfrmControleCota::PageControl1Changing(int leaving)
{
    // An index with no page gives an empty name, which matches no branch and allows the switch.
    QWidget *page = PageControl1->widget(leaving);
    const QString name = page ? page->objectName() : QString();
    if (name == QStringLiteral("TabSheet3")) {
        // Only an open entry is asked about; answering yes cancels it and leaves, no keeps the
        // tab.
        if (bmpGravaCotaInicial->isEnabled()
            && !vetra::ui::messages().confirm(
                QStringLiteral("Uma operação na aba \"Distribuição inicial do mês:\" esta pendente.\rClique em SIM para "
                               "cancelar a operação ou em NÂO para continuar."),
                this))
            return false;
        // Reached also when no entry was open, so leaving always resets the page.
        clearInitial();
        lockInitial(true);
    } else if (name == QStringLiteral("TabSheet1")) {
        if (bmpGravarNovoRemanejamento->isEnabled()
            && !vetra::ui::messages().confirm(
                QStringLiteral("Uma operação na aba \"Remanejamento de cota:\" esta pendente.\rClique em SIM para "
                               "cancelar a operação ou em NÂO para continuar."),
                this))
            return false;
        clearTransfer();
        lockTransfer(true);
    } else if (name == QStringLiteral("TabSheet2")) {
        // The summary tab is always reset on leaving, with no question; the reports tab keeps
        // nothing and needs no reset.
        cbbMesResumo->setCurrentIndex(-1);
        cbbDistritoResumo->setCurrentIndex(-1);
        memResumoGeral->clear();
    }
    return true;
}

void TfrmControleCota::onTabChanged(int index)
{
    // Set while this method changes the index itself, so the currentChanged signals that those
    // changes emit are ignored.
    if (m_settingTab)
        return;
    // The tab being left stays shown while it is asked about.
    m_settingTab = true;
    // currentChanged fires after the new tab is already current, so the old one is shown again
    // before the question. For example, on tab 0 with an open transfer, a click on tab 2 shows tab
    // 0, asks, and only on yes shows tab 2.
    PageControl1->setCurrentIndex(m_currentTab);
    // PageControl1Changing also cleans up the old tab when it allows leaving.
    const bool mayLeave = PageControl1Changing(m_currentTab);
    if (mayLeave) {
        // m_currentTab follows only an allowed switch; a refusal keeps the old tab and its index.
        PageControl1->setCurrentIndex(index);
        m_currentTab = index;
    }
    m_settingTab = false;
}
