#pragma once
// The data module: the program's connections and shared queries, created before any window and
// alive for the whole run. Screens reach it through dmdZoo().

#include "framework/LocalFolder.h"

#include "platform/db/ConnectionParams.h"

#include <QObject>
#include <functional>
#include <memory>

class TNEBUConfigBDE;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

// Connections by alias, each with design-time parameters that need no credentials: the embedded
// files under <program folder>/Dados, which stay in force when a configuration table is not
// there. Construction names the program ("VETRA - Zelmora", the title of every window and box,
// the start's own too) and runs DataModuleCreate: the three server connections are configured from
// their tables in Bin (tested side by side, under a window that names the server while a server
// is tested), the regional formats are set, and qryDataServer is opened. When an error
// escapes the configuration the user sees "Erro ao conectar com o banco de dados" and the
// constructor throws vetra::framework::StartupAborted: the program must end.
// A table that is there but cannot be used (unreadable, without the alias's row) or a
// connection that fails its test would leave the connection on a database the deployment never
// named: the configurators' messages are shown in one error box, and when the main connection
// is among them the constructor throws StartupAborted as well.
class TdmdZoo : public QObject
{
    Q_OBJECT

public:
    explicit TdmdZoo(QObject *parent = nullptr);
    ~TdmdZoo() override;

    // Server connections.
    vetra::db::Database &dtbZoo() { return *m_dtbZoo; }               // Vetra_ZPDR
    vetra::db::Database &dbZsci______() { return *m_dbZsci; }         // Vetra_ZSCI
    vetra::db::Database &DatabasePadrao() { return *m_databasePadrao; } // DadosPadrao
    // The history database (SQLSRVZZOO_Pesq): a second database with the program's whole schema,
    // configured only when the login asks for it.
    vetra::db::Database &dtbHistorico() { return *m_dtbHistorico; }

    // Local folders.
    vetra::framework::LocalFolder &dtbDBF() { return m_dtbDBF; }                         // Vetra_DBF
    vetra::framework::LocalFolder &dtbExportacaoDados() { return m_dtbExportacaoDados; } // ExportacaoDados

    // The shared scratch query on Vetra_ZPDR, and the server clock.
    vetra::db::Query &queZPDR() { return *m_queZPDR; }
    vetra::db::Query &qryDataServer() { return *m_qryDataServer; }

    TNEBUConfigBDE &BDE_Vetra_ZPDR() { return *m_bdeVetraZpdr; }
    TNEBUConfigBDE &BDE_Vetra_ZSCI() { return *m_bdeVetraZsci; }
    TNEBUConfigBDE &BDE_DadosPadrao() { return *m_bdeDadosPadrao; }
    TNEBUConfigBDE &BDE_DadosControle() { return *m_bdeDadosControle; }
    TNEBUConfigBDE &BDE_SQLSRVZZOO_Pesq() { return *m_bdeHistorico; }

    // The login's switch to the history database: configures SQLSRVZZOO_Pesq from its own table
    // and rebinds dtbZoo to it, so everything on Vetra_ZPDR works on the history database from
    // then on. Throws DbError when the history database cannot be reached, or its table is there
    // but cannot be used (the configurator's message); dtbZoo then stays on production.
    void bindHistoryDatabase();
    // The login's "Processamento": dtbZoo back on the production database it was configured for.
    // Does nothing while dtbZoo is already there.
    void bindProductionDatabase();
    bool onHistoryDatabase() const { return m_onHistory; }

    // Runs configure; an error escaping it is shown as "Erro ao conectar com o banco de dados"
    // and becomes StartupAborted.
    static void guardConfiguration(const std::function<void()> &configure);

private:
    // Whether the last call of c found a table that cannot be used or a connection that failed
    // its test; a table that is not there at all keeps the design-time parameters unnoticed.
    static bool configurationUnusable(const TNEBUConfigBDE &c);
    void DataModuleCreate();

    std::unique_ptr<vetra::db::Database> m_dtbZoo;
    std::unique_ptr<vetra::db::Database> m_dbZsci;
    std::unique_ptr<vetra::db::Database> m_databasePadrao;
    std::unique_ptr<vetra::db::Database> m_dtbHistorico;
    vetra::framework::LocalFolder m_dtbDBF;
    vetra::framework::LocalFolder m_dtbExportacaoDados;
    // Queries after the connections they run on, so they go first.
    std::unique_ptr<vetra::db::Query> m_queZPDR;
    std::unique_ptr<vetra::db::Query> m_qryDataServer;
    TNEBUConfigBDE *m_bdeVetraZpdr;
    TNEBUConfigBDE *m_bdeVetraZsci;
    TNEBUConfigBDE *m_bdeDadosPadrao;
    TNEBUConfigBDE *m_bdeDadosControle;
    TNEBUConfigBDE *m_bdeHistorico;
    vetra::db::ConnectionParams m_production;
    bool m_onHistory = false;
};

// The data module of the running program; nullptr before it is created and after it is gone.
TdmdZoo *dmdZoo();
