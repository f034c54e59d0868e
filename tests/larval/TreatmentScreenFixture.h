/*
 * Prepares each treatment-screen test. After the base screen setup it clears the bulletin in
 * progress and sets the session to a central user: district "0000", digit 0, survey 4 and
 * treatment 6 of March 2024. It then inserts two areas, three blocks, three staff members and
 * epidemiological weeks 10 and 11 of 2024. TearDown clears the bulletin in progress again before
 * the base teardown. The remaining helpers work widgets by object name the way a user does: focus,
 * select, type or choose, then Tab. Others read back fields, enabled state, SQL values and the
 * recorded messages.
 */
#pragma once
// The treatment and concluded-block screens over a fresh database of either engine: a central
// supervisor logged in, the current survey and treatment, districts' areas, staff, blocks and
// epidemiological weeks, and the bulletin in progress emptied before and after each test.

#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "larval/records/bulletins/LarvalCommon.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vetra::test {

class TreatmentScreenTest : public ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // Cleared before the session and rows are set up, so a bulletin left by an earlier test in
        // the same process cannot reach this one.
        vetra::larval::resetBulletinInProgress();
        auto &s = vetra::framework::session();
        // District "0000" with digit 0 is the central user; districtUser switches a test to one
        // district.
        s.vNridedis2 = QStringLiteral("0000");
        s.vIndDistrito = 0;
        s.vNridepes = QStringLiteral("4");
        s.vDsidepes = QStringLiteral("LIRAA MARÇO");
        s.vDtinipes = QStringLiteral("01/03/2024");
        s.vDtfimpes = QStringLiteral("31/03/2024");
        s.vNridetra = QStringLiteral("6");
        s.vDsidetra = QStringLiteral("TRATAMENTO MARÇO");
        s.vDtinitra = QStringLiteral("01/03/2024");
        s.vDtfintra = QStringLiteral("31/03/2024");

        // One area for each of districts 2000 and 3000: blocks 00007 and 00012 go in area 2005,
        // and block 00001 in area 3001.
        sql("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2005, 'CENTRO SUL')");
        sql("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 3001, 'LESTE I')");
        for (const char *block : {"00007", "00012"})
            sql("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2005, :b)", {{"b", QString::fromLatin1(block)}});
        sql("insert into zk740008 (nridedis, nrideaab, cdquactm) values (3000, 3001, '00001')");
        // Two staff members in district 2000 and one in 3000, so district filtering has something
        // on each side.
        for (const auto &[code, district, name] : {std::tuple{11, 2000, "ANA AGENTE"}, std::tuple{12, 2000, "BRUNO SUPERVISOR"},
                                                   std::tuple{31, 3000, "CARLA LESTE"}})
            insertStaff(db(), {.cdauxsan = code, .nridedis = district, .nmauxsan = QString::fromLatin1(name)});
        // Week 10 (3–9 March) and week 11 (10–16 March) of 2024 both fall inside the treatment
        // period set above.
        sql("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values (2024, 10, :a, :b, 'SEMANA 10')",
            {{"a", QDate(2024, 3, 3)}, {"b", QDate(2024, 3, 9)}});
        sql("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values (2024, 11, :a, :b, 'SEMANA 11')",
            {{"a", QDate(2024, 3, 10)}, {"b", QDate(2024, 3, 16)}});
    }
    void TearDown() override
    {
        // Cleared again so nothing a test started is left for the next one.
        vetra::larval::resetBulletinInProgress();
        ScreenDbTest::TearDown();
    }

    void sql(const char *text, const QVariantMap &values = {})
    {
        // Decoded as UTF-8 because statements may carry non-ASCII text, such as "MARÇO".
        execSql(db(), QString::fromUtf8(text), values);
    }
    QVariant value(const char *text, const QVariantMap &values = {})
    {
        return scalar(db(), QString::fromUtf8(text), values);
    }
    qint64 count(const char *text, const QVariantMap &values = {})
    {
        // The scalar is converted with toLongLong, so a null or non-numeric result counts as 0.
        return value(text, values).toLongLong();
    }

    // A user of a district (not "SUP"): four-digit district, its digit.
    static void districtUser(const QString &district)
    {
        auto &s = vetra::framework::session();
        // Profile "OPE" replaces the central user; the digit comes from the district, so "3000"
        // gives 3.
        s.vCdatisan2 = QStringLiteral("OPE");
        s.vNridedis2 = district;
        s.vIndDistrito = quint8(district.left(1).toInt());
    }

    // Types into a field as the user does (focus first, existing text replaced).
    static void type(QWidget *screen, const char *name, const QString &text)
    {
        auto *edit = w<QLineEdit>(screen, name);
        ASSERT_NE(edit, nullptr);
        // Typing into a disabled field would do nothing unnoticed, so the test stops and names the
        // field.
        ASSERT_TRUE(edit->isEnabled()) << name;
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        // With empty text, Delete clears the selected contents; typing nothing would leave the old
        // text in place.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, text);
    }
    // Leaves a field towards the next one of the tab chain (its exit check runs).
    static void leave(QWidget *screen, const char *name)
    {
        QWidget *field = w<QWidget>(screen, name);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        // Focus is set first so the Tab lands on the named field even when another widget had
        // focus; the Tab then moves to the next field in the chain.
        QTest::keyClick(field, Qt::Key_Tab);
    }
    static void typeAndLeave(QWidget *screen, const char *name, const QString &text)
    {
        type(screen, name, text);
        // The Tab goes to whatever holds focus after typing, which is the typed field unless
        // typing itself moved focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static void choose(QWidget *screen, const char *name, int index)
    {
        auto *combo = w<QComboBox>(screen, name);
        ASSERT_NE(combo, nullptr);
        combo->setFocus(Qt::TabFocusReason);
        // The index changes without a key press; focusing first makes the later Tab in
        // chooseAndLeave leave this combo box.
        combo->setCurrentIndex(index);
    }
    static void chooseAndLeave(QWidget *screen, const char *name, int index)
    {
        choose(screen, name, index);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static void click(QWidget *screen, const char *name)
    {
        auto *button = w<QPushButton>(screen, name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QString text(QWidget *screen, const char *name)
    {
        auto *edit = w<QLineEdit>(screen, name);
        // A missing field reads as empty instead of failing; enabled likewise reports false for a
        // missing widget.
        return edit ? edit->text() : QString();
    }
    static bool enabled(QWidget *screen, const char *name)
    {
        auto *widget = w<QWidget>(screen, name);
        return widget && widget->isEnabled();
    }
    // The texts of the message boxes recorded during the test.
    QStringList messages() const { return recorder->texts(); }
};

} // namespace vetra::test
