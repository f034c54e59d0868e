#include "shell/staff/TfrmSelRelPrincipal.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "shell/staff/TfrmUsuarioRelGeral.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;

namespace {

QMap<int, TfrmSelRelPrincipal::Report> &reports()
{
    static QMap<int, TfrmSelRelPrincipal::Report> byTag{
        {TfrmSelRelPrincipal::tagUsuarioRelGeral,
         [](TfrmSelRelPrincipal &dialog) { TfrmUsuarioRelGeral(dialog.cbbDistrito->currentText()).preview(&dialog); }},
    };
    return byTag;
}

QDateEdit *datePicker(QWidget *parent, const QString &objectName)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

// The inquiry's period as the session keeps it ("dd/mm/yyyy"); null when not set.
QDate sessionDate(const QString &text)
{
    try {
        return text.trimmed().isEmpty() ? QDate() : vetra::ui::toDate(text);
    } catch (...) {
        return {};
    }
}

} // namespace

void TfrmSelRelPrincipal::setReport(int tag, Report report)
{
    if (report)
        reports().insert(tag, std::move(report));
    else
        reports().remove(tag);
}

TfrmSelRelPrincipal::TfrmSelRelPrincipal(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelPrincipal"));
    setWindowTitle(QStringLiteral("Seleção de Relatório"));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItem(QStringLiteral("Todos"));
    vetra::db::Query districts(QStringLiteral("Vetra_ZPDR"));
    districts.add(QStringLiteral("select Descricao from distrito"));
    districts.add(QStringLiteral("where CodDistrito between 1 and 9"));
    districts.add(QStringLiteral("order by codJVX"));
    districts.open();
    for (int r = 0; r < districts.recordCount(); ++r)
        cbbDistrito->addItem(districts.value(r, 0).toString());
    cbbDistrito->setCurrentIndex(0);

    dtpInicio = datePicker(this, QStringLiteral("dtpInicio"));
    dtpFim = datePicker(this, QStringLiteral("dtpFim"));
    const QDate start = sessionDate(session().vDtInicioInca2);
    const QDate end = sessionDate(session().vDtFimInca2);
    const QDate today = QDate::currentDate();
    dtpInicio->setDate(start.isValid() ? start : today);
    dtpFim->setDate(end.isValid() ? end : today);
    if (start.isValid() && end.isValid() && start <= end) {
        dtpInicio->setDateRange(start, end);
        dtpFim->setDateRange(start, end);
    }

    BmpVisualizar = makeButton(QStringLiteral("BmpVisualizar"), QStringLiteral("&Visualizar Impressão..."));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    connect(BmpVisualizar, &QPushButton::clicked, this, &TfrmSelRelPrincipal::BmpVisualizarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Distrito:  "), cbbDistrito), cbbDistrito);
    form->addRow(makeLabel(QStringLiteral("Data inicial:"), dtpInicio), dtpInicio);
    form->addRow(makeLabel(QStringLiteral("Data final:"), dtpFim), dtpFim);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BmpVisualizar);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmSelRelPrincipal::BmpVisualizarClick()
{
    vetra::framework::Session &s = session();
    s.vDataInicialRel = vetra::ui::formatDate(dtpInicio->date());
    s.vDataFinalRel = vetra::ui::formatDate(dtpFim->date());
    if (dtpInicio->date() > dtpFim->date()) {
        vetra::ui::messages().info(QStringLiteral("A data de inicial não pode ser maior que a final."), this);
        return;
    }
    const QString district = cbbDistrito->currentText().trimmed();
    s.vDistritoRel = district == QLatin1String("Todos") ? district : district.left(4).trimmed();
    const auto it = reports().constFind(m_tag);
    if (it == reports().constEnd())
        return;
    const Report report = it.value();
    hide();
    report(*this);
    accept();
}
