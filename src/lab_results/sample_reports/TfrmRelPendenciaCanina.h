#pragma once
// "Relação de animais recolhidos e à serem recolhidos." (RIC001 ): per district and bulletin
// category, the first samples of the current inquiry that were repeated, each with its chain of
// repeats in keying order and "==>" where the dog's name or address changed. The period is printed,
// not applied. The form is its own preview; it gets the selection's filter when opened.

#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelPendenciaCanina : public vetra::report::ReportPreview,
                               public vetra::framework::Receives<vetra::framework::ReportFilter>
{
    Q_OBJECT

public:
    explicit TfrmRelPendenciaCanina(QWidget *parent = nullptr);

    void receive(const vetra::framework::ReportFilter &filter) override;

    static vetra::report::PageModel layout(vetra::db::Database &db, int numinca, const QString &descInca,
                                           const vetra::framework::ReportFilter &filter, const QDateTime &printed);

    static inline const QString title = QStringLiteral("Relação de animais recolhidos e à serem recolhidos.");
    static inline const QString code = QStringLiteral("RIC001 ");
};
