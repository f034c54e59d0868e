#pragma once
// The list of the spraying categories: code, name and activation, then the description. Its
// preview prints and also saves the list as text, HTML or comma-separated values.

#include "platform/report/PageModel.h"

class QWidget;

namespace vetra::db {
class Database;
}

class TfrmRelBarrifacaoCategoria
{
public:
    static const QString title;

    explicit TfrmRelBarrifacaoCategoria(vetra::db::Database &db);

    // Reads every category and the server's date and time, and lays the list out.
    vetra::report::PageModel build() const;
    // The list in the modal preview.
    void preview(QWidget *parent) const;

private:
    vetra::db::Database &m_db;
};
