#pragma once
// A register screen over a fresh database, shown and active, with the message boxes recorded.

#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace vetra::test {

// The screen and its database; the engine comes from the test's parameter.
class RegisterScreenFixture : public ::testing::Test
{
protected:
    virtual db::Engine engine() const = 0;

    void SetUp() override
    {
        clearSession();
        m_db = TestDatabase::create(engine());
    }

    void TearDown() override
    {
        m_screen.reset();
        m_db.reset();
        clearSession();
    }

    db::Database &db() { return m_db->db(); }
    TestDatabase &testDb() { return *m_db; }

    template <typename Form>
    Form *open()
    {
        auto form = std::make_unique<Form>();
        Form *raw = form.get();
        show(std::move(form));
        return raw;
    }
    // Shows a screen made elsewhere (a member's factory) and keeps it for the test.
    QWidget *show(std::unique_ptr<QWidget> form)
    {
        m_screen = std::move(form);
        m_screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        saveScreenshot(m_screen.get());
        return m_screen.get();
    }

    QWidget *screen() const { return m_screen.get(); }
    QLineEdit *edit(const QString &name) { return child<QLineEdit>(m_screen.get(), name); }
    QPushButton *button(const QString &name) { return child<QPushButton>(m_screen.get(), name); }
    void click(const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Types into a field the way the user does: focus it first.
    void typeInto(const QString &name, const QString &text)
    {
        QLineEdit *e = edit(name);
        e->setFocus(Qt::OtherFocusReason);
        typeText(e, text);
    }
    void key(Qt::Key k) { vetra::test::press(k); }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(db());
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bind(QStringLiteral("p%1").arg(i), values.at(i));
        q.exec();
    }

    // The rows of a statement, one "a|b|..." text per row.
    QStringList rows(const QString &sql)
    {
        db::Query q(db());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (int c = 0; c < q.fieldCount(); ++c)
                values << q.field(c).asString();
            out << values.join(u'|');
        }
        return out;
    }

    // Another workstation runs `sql` (values bound as :p0, :p1 ...) and holds it uncommitted
    // for half a second while this one clicks `button`; its commit comes after.
    void clickWhileAnotherWorkstationHolds(const QString &button, const QString &sql, const QVariantList &values)
    {
        std::atomic<bool> taken{false};
        std::atomic<bool> done{false};
        std::exception_ptr failure;
        const db::ConnectionParams params = testDb().params();
        std::thread other([&] {
            try {
                db::Database d(QStringLiteral("Vetra_ZPDR_outra"), params);
                {
                    db::Transaction tx(d);
                    db::Query q(d);
                    q.setSql(sql);
                    for (int i = 0; i < values.size(); ++i)
                        q.bind(QStringLiteral("p%1").arg(i), values.at(i));
                    q.exec();
                    taken = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    tx.commit();
                }
                // The connection stays registered until this side is done with the registry.
                while (!done)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } catch (...) {
                failure = std::current_exception();
                taken = true;
            }
        });
        while (!taken)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        click(button);
        done = true;
        other.join();
        if (failure)
            std::rethrow_exception(failure);
    }

    MessageRecorder messages;

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QWidget> m_screen;
};

// Each test on a fresh database of the engine it is given.
class RegisterScreenTest : public RegisterScreenFixture, public ::testing::WithParamInterface<db::Engine>
{
protected:
    db::Engine engine() const override { return GetParam(); }
};

} // namespace vetra::test
