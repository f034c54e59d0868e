#pragma once
// "Atividade do Endereço": the larval work at a sprayed house's address and in its block within a
// period, as the older spraying search hands them over. The form is its own preview.

#include "framework/HandOver.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "spraying/records/search/AddressActivity.h"

#include <QDateTime>

namespace vetra::db {
class Database;
}

class TfrmRelAtividadeEnd : public vetra::report::ReportPreview,
                            public vetra::framework::Receives<vetra::spraying::AddressActivityChoice>
{
    Q_OBJECT

public:
    explicit TfrmRelAtividadeEnd(QWidget *parent = nullptr);

    void receive(const vetra::spraying::AddressActivityChoice &choice) override;

    static vetra::report::PageModel layout(vetra::db::Database &db, const vetra::spraying::AddressActivityChoice &choice,
                                           const QDateTime &printed);

    static inline const QString title = QStringLiteral("Atividade do Endereço");
};
