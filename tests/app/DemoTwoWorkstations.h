#pragma once
// The registry's two-workstation walks share this: the demo's rows as vetra-db init --demo writes
// them, a second connection for workstation B, and a message service that agrees to every
// question and keeps what each box said.

#include "support/StaffFixture.h"

#include "app/FieldDemoData.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageService.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/Deployment.h"

#include <QMessageBox>
#include <QStringList>

#include <memory>

namespace vetra::test {

// Says Yes (or OK) to every question but those it is told to decline, as the user who wants the
// save or the delete done, and keeps what each box said.
class Agreeing : public vetra::ui::MessageService
{
public:
    explicit Agreeing(QStringList declinedQuestions = {})
        : declined(std::move(declinedQuestions))
        , m_previous(vetra::ui::setMessageService(this))
    {
    }
    ~Agreeing() override { vetra::ui::setMessageService(m_previous); }
    Agreeing(const Agreeing &) = delete;
    Agreeing &operator=(const Agreeing &) = delete;

    QStringList texts;
    // Questions answered No.
    QStringList declined;

protected:
    Button present(const Message &message) override
    {
        texts << message.text;
        if (declined.contains(message.text) && message.buttons.testFlag(QMessageBox::No))
            return QMessageBox::No;
        for (Button b : {QMessageBox::Yes, QMessageBox::Ok})
            if (message.buttons.testFlag(b))
                return b;
        return static_cast<Button>(message.buttons.toInt() & -message.buttons.toInt());
    }

private:
    vetra::ui::MessageService *m_previous;
};

// The demo's rows on a fresh database of the test's engine, the standard street database as its
// own connection as in the program, and `other`, workstation B's connection to the same database.
class DemoTwoWorkstations : public StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::shell::Deployment::installDemoAccounts(db());
        vetra::shell::Deployment::installCampaigns(db());
        vetra::registers::StreetDemoData::install(db());
        vetra::app::FieldDemoData::install(db());
        vetra::db::ConnectionParams params = testDb().params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<vetra::db::Database>(QStringLiteral("DadosPadrao"), params);
        other = std::make_unique<vetra::db::Database>(QStringLiteral("WorkstationB"), testDb().params());
    }
    void TearDown() override
    {
        other.reset();
        m_padrao.reset();
        StaffDbTest::TearDown();
    }

    std::unique_ptr<vetra::db::Database> other;

private:
    std::unique_ptr<vetra::db::Database> m_padrao;
};

} // namespace vetra::test
