#include "collars/planning/TfrmFiltro.h"

#include "platform/ui/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A masked date: nullopt when left blank; an invalid QDate when typed but not a date.
std::optional<QDate> typedDate(const QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmFiltro::TfrmFiltro(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmFiltro"));
    setWindowTitle(QStringLiteral("Filtro"));

    mkeCodEquipe = makeField<QLineEdit>(QStringLiteral("mkeCodEquipe"));
    mkeCodEquipe->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), mkeCodEquipe));
    mkeDataInicial = makeField<QLineEdit>(QStringLiteral("mkeDataInicial"));
    mkeDataFinal = makeField<QLineEdit>(QStringLiteral("mkeDataFinal"));
    for (QLineEdit *e : {mkeDataInicial, mkeDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    btnFiltrar = makeButton(QStringLiteral("btnFiltrar"), QStringLiteral("&Filtrar"));
    btnSair = makeButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"));

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Cód. equipe:"), mkeCodEquipe), mkeCodEquipe);
    form->addRow(makeLabel(QStringLiteral("Data inicial:"), mkeDataInicial), mkeDataInicial);
    form->addRow(makeLabel(QStringLiteral("Data final:"), mkeDataFinal), mkeDataFinal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFiltrar);
    buttons->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmFiltro::btnFiltrarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(btnSair);
}

TfrmFiltro::~TfrmFiltro() = default;

void TfrmFiltro::receive(const vetra::collars::PlanningTeam &team)
{
    m_team = team;
}

void TfrmFiltro::btnFiltrarClick()
{
    vetra::collars::PlanningFilter f;
    const std::optional<QDate> start = typedDate(mkeDataInicial);
    if (start && !start->isValid()) {
        refuse(mkeDataInicial, QStringLiteral("Data inicial invalida."));
        return;
    }
    const std::optional<QDate> end = typedDate(mkeDataFinal);
    if (end && !end->isValid()) {
        refuse(mkeDataFinal, QStringLiteral("Data final invalida."));
        return;
    }
    f.start = start;
    f.end = end;
    bool isNumber = false;
    const int team = mkeCodEquipe->text().trimmed().toInt(&isNumber);
    if (isNumber)
        f.team = team;
    m_filter = f;
    if (m_team.filtered)
        m_team.filtered(f);
    accept();
}
