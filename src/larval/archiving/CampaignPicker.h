#pragma once
// The campaign lists of the archiving screens: a read-only grid over the survey or treatment
// register; Enter on a row hands its number to the archiving screen and closes the list.

#include "platform/ui/Screen.h"

#include <memory>

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

namespace vetra::larval {

class ArchivingScreen;

class CampaignPicker : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~CampaignPicker() override;

    vetra::ui::DbGrid *grid() const { return DBGrid1; }

public slots:
    void FormCreate();
    // Enter picks the current row; any other key does nothing.
    void DBGrid1KeyPress(int key);

protected:
    CampaignPicker(ArchivingScreen *target, QWidget *parent);

    ArchivingScreen *m_target;
    std::unique_ptr<vetra::db::Query> Query1;
    vetra::ui::DbGrid *DBGrid1;
};

} // namespace vetra::larval

// "Nº Pesquisa": the larval surveys.
class TFrmNumPesq : public vetra::larval::CampaignPicker
{
    Q_OBJECT

public:
    explicit TFrmNumPesq(vetra::larval::ArchivingScreen *target, QWidget *parent = nullptr);
};

// "Nº de Tratamento": the vector treatments.
class TFrmNumTrat : public vetra::larval::CampaignPicker
{
    Q_OBJECT

public:
    explicit TFrmNumTrat(vetra::larval::ArchivingScreen *target, QWidget *parent = nullptr);
};
