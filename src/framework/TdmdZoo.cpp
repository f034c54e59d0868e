#include "framework/TdmdZoo.h"
#include "platform/db/DbError.h"

#include "framework/ConfigTable.h"
#include "framework/ConnectingWindow.h"
#include "framework/StartupAborted.h"
#include "framework/TNEBUConfigBDE.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QGuiApplication>

using vetra::db::Database;
using vetra::db::Query;
using vetra::framework::ConfigTable;

namespace {

TdmdZoo *g_instance = nullptr;

// Design-time parameters: the embedded file of the demo layout, which needs no credentials.
std::unique_ptr<Database> embeddedDatabase(const QString &alias, const QString &file)
{
    ConfigTable::Settings settings;
    settings.databaseName = QStringLiteral("Dados/") + file;
    settings.keepConnection = true;
    return std::make_unique<Database>(alias, ConfigTable::toConnection(alias, settings, vetra::os::programFolder()));
}

TNEBUConfigBDE *configurator(QObject *parent, const QString &name, const QString &table)
{
    auto *c = new TNEBUConfigBDE(parent);
    c->setObjectName(name);
    c->setPath(vetra::os::binFolder());
    c->setTable(table);
    return c;
}

} // namespace

TdmdZoo *dmdZoo()
{
    return g_instance;
}

TdmdZoo::TdmdZoo(QObject *parent)
    : QObject(parent),
      m_dtbZoo(embeddedDatabase(QStringLiteral("Vetra_ZPDR"), QStringLiteral("zzoo01.sqlite"))),
      m_dbZsci(embeddedDatabase(QStringLiteral("Vetra_ZSCI"), QStringLiteral("zsci.sqlite"))),
      m_databasePadrao(embeddedDatabase(QStringLiteral("DadosPadrao"), QStringLiteral("padrao.sqlite"))),
      m_dtbHistorico(embeddedDatabase(QStringLiteral("SQLSRVZZOO_Pesq"), QStringLiteral("zzoo01_pesq.sqlite"))),
      m_dtbDBF(QStringLiteral("Vetra_DBF"), vetra::os::exportFolder()),
      m_dtbExportacaoDados(QStringLiteral("ExportacaoDados"), vetra::os::binFolder()),
      m_queZPDR(std::make_unique<Query>(*m_dtbZoo)),
      m_qryDataServer(std::make_unique<Query>(*m_dtbZoo)),
      m_bdeVetraZpdr(configurator(this, QStringLiteral("BDE_Vetra_ZPDR"), QStringLiteral("Vetra_ZPDR.dbf"))),
      m_bdeVetraZsci(configurator(this, QStringLiteral("BDE_Vetra_ZSCI"), QStringLiteral("Vetra_ZSCI.dbf"))),
      m_bdeDadosPadrao(configurator(this, QStringLiteral("BDE_DadosPadrao"), QStringLiteral("DadosPadrao.dbf"))),
      m_bdeDadosControle(configurator(this, QStringLiteral("BDE_DadosControle"), QStringLiteral("DadosControle.dbf"))),
      m_bdeHistorico(configurator(this, QStringLiteral("BDE_SQLSRVZZOO_Pesq"), QStringLiteral("SQLSRVZZOO_Pesq.dbf")))
{
    setObjectName(QStringLiteral("dmdZoo"));
    // Every window and box of the program bears its name, from the first one the start shows.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VETRA - Zelmora"));
    m_queZPDR->setObjectName(QStringLiteral("queZPDR"));
    m_qryDataServer->setObjectName(QStringLiteral("qryDataServer"));
    m_qryDataServer->setSql(QStringLiteral("select getdate() as dataServer"));
    DataModuleCreate();
    g_instance = this;
}

TdmdZoo::~TdmdZoo()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void TdmdZoo::guardConfiguration(const std::function<void()> &configure)
{
    const QString failed = QStringLiteral("Erro ao conectar com o banco de dados");
    try {
        configure();
    } catch (const vetra::db::DbError &e) {
        // A server that did not answer is told as such; start-up ends all the same.
        vetra::ui::messages().error(vetra::db::saveFailureText(e, failed));
        throw vetra::framework::StartupAborted();
    } catch (...) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::messages().error(failed);
        throw vetra::framework::StartupAborted();
    }
}

bool TdmdZoo::configurationUnusable(const TNEBUConfigBDE &c)
{
    return c.lastResult() != 0 && !c.lastTableMissing();
}

void TdmdZoo::DataModuleCreate()
{
    guardConfiguration([this] {
        // Closed before anything is said about the tests.
        std::unique_ptr<vetra::framework::ConnectingWindow> connecting;
        TNEBUConfigBDE::configureTogether(
            {{m_bdeVetraZpdr, m_dtbZoo.get()}, {m_bdeVetraZsci, m_dbZsci.get()}, {m_bdeDadosPadrao, m_databasePadrao.get()}},
            [&connecting](const QList<Database *> &tested) {
                connecting = vetra::framework::ConnectingWindow::showFor(tested);
            });
    });
    // Said once, before anything runs on such a connection. Without its main database the
    // program has nothing to log into; the others fail later, when a screen first uses them.
    QStringList unusable;
    for (const TNEBUConfigBDE *c : {m_bdeVetraZpdr, m_bdeVetraZsci, m_bdeDadosPadrao}) {
        if (configurationUnusable(*c))
            unusable << c->lastMessage();
    }
    if (!unusable.isEmpty()) {
        vetra::ui::messages().error(unusable.join(QLatin1Char('\r')));
        if (configurationUnusable(*m_bdeVetraZpdr))
            throw vetra::framework::StartupAborted();
    }
    vetra::ui::setupRegionalFormats();
    try {
        m_qryDataServer->open();
    } catch (const vetra::db::DbError &e) {
        // Told once, by the error box; start-up goes on to the login.
        vetra::ui::Application::showError(e);
    }
}

void TdmdZoo::bindHistoryDatabase()
{
    QString mensagem;
    m_bdeHistorico->Configurar(*m_dtbHistorico, mensagem);
    if (configurationUnusable(*m_bdeHistorico))
        throw vetra::db::DbError::usage({}, mensagem);
    if (!m_onHistory)
        m_production = m_dtbZoo->params();
    try {
        m_dtbZoo->rebind(m_dtbHistorico->params());
    } catch (...) {
        // A history database that fails to open leaves the session on production.
        m_dtbZoo->setParams(m_production);
        m_onHistory = false;
        throw;
    }
    m_onHistory = true;
}

void TdmdZoo::bindProductionDatabase()
{
    if (!m_onHistory)
        return;
    m_dtbZoo->rebind(m_production);
    m_onHistory = false;
}
