#pragma once
// "Amostras Devolvidas" (Rel:0100): the returned samples of the current inquiry, a page per district
// (every district, or the one chosen) with its count, and a closing summary of every district's
// count in the inquiry whatever was chosen. The period is printed, not applied. The form is its own
// preview; it gets the selection's filter when opened.

#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelAmostrasDevolvidas : public vetra::report::ReportPreview,
                                  public vetra::framework::Receives<vetra::framework::ReportFilter>
{
    Q_OBJECT

public:
    explicit TfrmRelAmostrasDevolvidas(QWidget *parent = nullptr);

    void receive(const vetra::framework::ReportFilter &filter) override;

    static vetra::report::PageModel layout(vetra::db::Database &db, int numinca, const vetra::framework::ReportFilter &filter,
                                           const QDateTime &printed);

    static inline const QString title = QStringLiteral("Amostras Devolvidas");
};
