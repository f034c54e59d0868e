#include "larval/archiving/CampaignPicker.h"

#include "larval/archiving/ArchivingScreen.h"
#include "larval/records/LarvalArchiving.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vetra::larval {

CampaignPicker::CampaignPicker(ArchivingScreen *target, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_target(target)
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
    const QString numberField = m_target->kind() == ArchiveKind::Survey ? QStringLiteral("nridepes") : QStringLiteral("nridetra");
    const QString descriptionField = m_target->kind() == ArchiveKind::Survey ? QStringLiteral("dsidepes") : QStringLiteral("dsidetra");
    const int number = Query1->field(numberField).asVariant().toInt();
    const QString description = Query1->field(descriptionField).asString();
    Query1->close();
    accept();
    m_target->choose(number, description);
}

} // namespace vetra::larval

TFrmNumPesq::TFrmNumPesq(vetra::larval::ArchivingScreen *target, QWidget *parent)
    : CampaignPicker(target, parent)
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

TFrmNumTrat::TFrmNumTrat(vetra::larval::ArchivingScreen *target, QWidget *parent)
    : CampaignPicker(target, parent)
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
