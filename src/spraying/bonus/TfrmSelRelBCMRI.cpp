#include "spraying/bonus/TfrmSelRelBCMRI.h"

#include "framework/ReportSelection.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "spraying/bonus/BonusWorkbooks.h"
#include "spraying/records/SprayingBonus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;

namespace {

QDateEdit *datePicker(QDateEdit *edit, const QDate &date)
{
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDate(date);
    return edit;
}

} // namespace

TfrmSelRelBCMRI::TfrmSelRelBCMRI(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelBCMRI"));
    setWindowTitle(QStringLiteral("BCMRI"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    // The central level may pick any district and starts with none; a district user has only
    // the own district.
    const int ownDistrict = vetra::spraying::bonusDistrict(session().vNridedis, 0);
    for (const QString &item : vetra::framework::ReportSelection::healthDistricts()) {
        if (ownDistrict == 0 || item.left(4).toInt() == ownDistrict)
            cbbDistrito->addItem(item);
    }
    cbbDistrito->setCurrentIndex(ownDistrict != 0 ? 0 : -1);

    QDate today = QDate::currentDate();
    try {
        today = vetra::db::mainConnection().serverNow().date();
    } catch (const std::exception &) {
        // The pickers only propose a period; the workstation's date does as well.
    }
    dtpInicial = datePicker(makeField<QDateEdit>(QStringLiteral("dtpInicial")), QDate(today.year(), today.month(), 1));
    dtpFinal = datePicker(makeField<QDateEdit>(QStringLiteral("dtpFinal")), today);

    auto *group = new QGroupBox(QStringLiteral("Selecione o intervalo de data:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(group);
    form->addRow(makeLabel(QStringLiteral("Distrito:"), cbbDistrito), cbbDistrito);
    form->addRow(makeLabel(QStringLiteral("Data inicial:"), dtpInicial), dtpInicial);
    form->addRow(makeLabel(QStringLiteral("Data final:"), dtpFinal), dtpFinal);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Sair"));
    setCancelButton(BitBtn2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelRelBCMRI::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelRelBCMRI::BitBtn1Click()
{
    using namespace vetra::spraying;
    std::vector<BonusRow> rows;
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        const auto weights = readBonusWeights(db);
        if (const QString *refusal = std::get_if<QString>(&weights)) {
            vetra::ui::messages().error(*refusal, this);
            return;
        }
        BonusSelection selection;
        selection.table = BonusTable::District;
        // An empty list is district 0, which has no spraying.
        selection.district = bonusDistrict(session().vNridedis, cbbDistrito->currentText().left(4).trimmed().toInt());
        selection.from = dtpInicial->date();
        selection.to = dtpFinal->date();
        rows = bonusRows(db, selection, std::get<BonusWeights>(weights));
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    exportBonusWorkbook(planilhaBCMRIDistrito(rows, cbbDistrito->currentText(), dtpInicial->date(), dtpFinal->date()),
                        QStringLiteral("PlanilhaBCMRIDistrito"), this);
    accept();
}
