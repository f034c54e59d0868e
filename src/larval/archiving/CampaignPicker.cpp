#include "larval/archiving/CampaignPicker.h"

#include "larval/archiving/ArchivingScreen.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vetra::larval {

CampaignPicker::CampaignPicker(ArchiveKind kind, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_kind(kind)
    , Query1(std::make_unique<vetra::db::Query>(archiveProductionDatabase()))
{
    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    onEnter(DBGrid1, [this] { DBGrid1KeyPress(Qt::Key_Return); });
    (new QVBoxLayout(this))->addWidget(DBGrid1);
    resize(640, 360);
}

CampaignPicker::~CampaignPicker() = default;

void CampaignPicker::FormCreate()
{
    Query1->open();
    DBGrid1->bind(*Query1);
}

void CampaignPicker::DBGrid1KeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (!Query1->isOpen() || Query1->isEmpty())
        return;
    const QString numberField = m_kind == ArchiveKind::Survey ? QStringLiteral("nridepes") : QStringLiteral("nridetra");
    const QString descriptionField = m_kind == ArchiveKind::Survey ? QStringLiteral("dsidepes") : QStringLiteral("dsidetra");
    m_chosen = Campaign{Query1->field(numberField).asVariant().toInt(), Query1->field(descriptionField).asString()};
    Query1->close();
    accept();
}

} // namespace vetra::larval

TFrmNumPesq::TFrmNumPesq(QWidget *parent)
    : CampaignPicker(vetra::larval::ArchiveKind::Survey, parent)
{
    setObjectName(QStringLiteral("FrmNumPesq"));
    setWindowTitle(QStringLiteral("Nº Pesquisa"));
    DBGrid1->setColumns({{QStringLiteral("nridepes"), QStringLiteral("Nº da Pesq")},
                         {QStringLiteral("dsidepes"), QStringLiteral("Descrição")},
                         {QStringLiteral("tpidepes"), QStringLiteral("Tipo")},
                         {QStringLiteral("peamopes"), QStringLiteral("% de amostras")},
                         {QStringLiteral("dtinipes"), QStringLiteral("Início")},
                         {QStringLiteral("dtfimpes"), QStringLiteral("Fim")}});
    vetra::larval::setCampaignRows(*Query1, vetra::larval::ArchiveKind::Survey);
    FormCreate();
}

TFrmNumTrat::TFrmNumTrat(QWidget *parent)
    : CampaignPicker(vetra::larval::ArchiveKind::Treatment, parent)
{
    setObjectName(QStringLiteral("FrmNumTrat"));
    setWindowTitle(QStringLiteral("Nº de Tratamento"));
    DBGrid1->setColumns({{QStringLiteral("nridetra"), QStringLiteral("Nº de Trat")},
                         {QStringLiteral("dsidetra"), QStringLiteral("Descrição")},
                         {QStringLiteral("tporitra"), QStringLiteral("Tipo")},
                         {QStringLiteral("dtinitra"), QStringLiteral("Início")},
                         {QStringLiteral("dtfintra"), QStringLiteral("Fim")}});
    vetra::larval::setCampaignRows(*Query1, vetra::larval::ArchiveKind::Treatment);
    FormCreate();
}
