#pragma once
// "Amostras": the samples of the bulletin the older result screen shows (its district and
// bulletin, handed over) in the current inquiry, each row coloured by its result. Reads only.

#include "lab_intake/records/tracking/SampleControlLookup.h"

#include "framework/HandOver.h"
#include "framework/PromptDialog.h"

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmVerAmostra : public vetra::framework::PromptDialog, public vetra::framework::Receives<vetra::lab_intake::SampleLookupRequest>
{
    Q_OBJECT

public:
    explicit TfrmVerAmostra(QWidget *parent = nullptr);
    ~TfrmVerAmostra() override;

    void receive(const vetra::lab_intake::SampleLookupRequest &request) override { m_request = request; }

protected:
    void firstShown() override;

private:
    void FormShow();

    vetra::lab_intake::SampleLookupRequest m_request;
    vetra::db::Query *queZPDR = nullptr;
    vetra::ui::DbGrid *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};
