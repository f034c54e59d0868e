#pragma once
// "Relação de Animais Eutanasiado" (RIC007): per district, the dogs with history rows whose bulletin
// was collected in the chosen period, once each with the latest history date, and the district's
// count. The form is its own preview; it gets the selection's filter when opened.

#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelacaoAnimalEutanasiado : public vetra::report::ReportPreview,
                                     public vetra::framework::Receives<vetra::framework::ReportFilter>
{
    Q_OBJECT

public:
    explicit TfrmRelacaoAnimalEutanasiado(QWidget *parent = nullptr);

    void receive(const vetra::framework::ReportFilter &filter) override;

    static vetra::report::PageModel layout(vetra::db::Database &db, const QString &descInca,
                                           const vetra::framework::ReportFilter &filter, const QDateTime &printed);

    static inline const QString title = QStringLiteral("Relação de Animais Eutanasiado");
};
