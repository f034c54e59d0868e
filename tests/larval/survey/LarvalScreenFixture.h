/*
 * Sets up survey screen tests on top of RegisterScreenTest. SetUp clears the shared
 * bulletinInProgress, seeds zk740030, zk740006, zk740007 and zk740008 rows for districts 2000 and
 * 9000, and logs in an OPE user of district 2000. TearDown clears the bulletin again after the
 * base teardown, so a bulletin handed over in one test never reaches the next. logInAs writes
 * survey fields into the session after logIn. addBulletin and addProperty write zk740002 and
 * zk740003 rows for survey 3, and typeAndLeave drives a field the way a user does, so its leave
 * checks run.
 */
#pragma once
// A survey bulletin screen over a fresh database holding one survey's registers: areas, staff,
// weeks and blocks of district 2000, and a logged-in user of that district.

#include "support/RegisterScreenFixture.h"

#include "framework/Session.h"
#include "larval/records/bulletins/LarvalCommon.h"

#include <QComboBox>
#include <ostream>

// Readable texts in the failures of these tests.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vetra::test {

class LarvalScreenTest : public RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // Reset before seeding, so a bulletin held over from an earlier test cannot prefill the
        // screen.
        larval::resetBulletinInProgress();
        exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2001, 'VILA NOVA')"));
        exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2002, 'JARDIM')"));
        exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (9000, 9001, 'SUDESTE A')"));
        // Structured bindings bind each tuple to :p0..:p2 in order. Staff 41 and 42 belong to
        // district 2000 and staff 91 to district 9000, all with cdatisan 'OPE'.
        for (const auto &[code, name, district] : {std::tuple{41, "MARTA", 2000}, std::tuple{42, "CHEFE SUL", 2000},
                                                   std::tuple{91, "PEDRO", 9000}})
            exec(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan) values (:p0, :p1, :p2, 'OPE')"),
                 {code, QString::fromLatin1(name), district});
        // Weeks 10 and 11 of 2026 cover 1–7 and 8–14 March. addBulletin always uses week 10.
        exec(QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values (2026, 10, :p0, :p1, 'SE 10/2026')"),
             {QDate(2026, 3, 1), QDate(2026, 3, 7)});
        exec(QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values (2026, 11, :p0, :p1, 'SE 11/2026')"),
             {QDate(2026, 3, 8), QDate(2026, 3, 14)});
        // Blocks 00012–00014 belong to area 2001, while 00099 is registered only under area 2002.
        // The block check tests rely on that split.
        for (const char *block : {"00012", "00013", "00014"})
            exec(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2001, :p0)"),
                 {QString::fromLatin1(block)});
        exec(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2002, '00099')"));
        logInAs(QStringLiteral("2000"), QStringLiteral("OPE"));
    }
    void TearDown() override
    {
        // The base teardown runs before the bulletin is cleared again.
        RegisterScreenTest::TearDown();
        larval::resetBulletinInProgress();
    }

    // A user of district (four digits) with a profile, in the survey 3 of March 2026.
    static void logInAs(const QString &district, const QString &profile)
    {
        // The district code is passed as a number: "2000" gives "2000" and "0000" gives "0". The
        // display text is the four digits plus " - X".
        logIn(77, QStringLiteral("ANA"), QString::number(district.toInt()), district + QStringLiteral(" - X"), profile);
        framework::Session &s = framework::session();
        s.vNridedis2 = district;
        // Taken from the first digit of the district: "2000" gives 2, "3000" gives 3 and "0000"
        // gives 0.
        s.vIndDistrito = quint8(district.left(1).toInt());
        // Survey 3 with March 2026 dates, the same survey that addBulletin and addProperty write.
        s.vNridepes = QStringLiteral("3");
        s.vDsidepes = QStringLiteral("LIRAa MARÇO");
        s.vDtinipes = QStringLiteral("01/03/2026");
        s.vDtfimpes = QStringLiteral("31/03/2026");
    }

    // Writes one bulletin of survey 3 with fixed staff 41, supervisor 42, nridetur 7 and week 10.
    // Its date of 5 March falls inside that week's 1–7 March range.
    void addBulletin(int number, int district, int area = 2001)
    {
        exec(QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridetur, cdsupati, "
                            "nridesep, dtreaati, cddigati) values (3, :p0, :p1, :p2, 41, 7, 42, 10, :p3, 1)"),
             {number, district, area, QDate(2026, 3, 5)});
    }
    // Each property is written with tpuniamo 'R', and its sample is "Sim" unless another value is
    // given.
    void addProperty(int bulletin, int sequence, const QString &block, const QString &sample = QStringLiteral("Sim"))
    {
        exec(QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                            "values (3, :p0, :p1, :p2, 'R', :p3)"),
             {bulletin, sequence, block, sample});
    }

    QComboBox *combo(const QString &name) { return child<QComboBox>(screen(), name); }
    // Types into a field and leaves it with Tab, as the user does.
    void typeAndLeave(const QString &name, const QString &text)
    {
        QLineEdit *e = edit(name);
        e->setFocus(Qt::OtherFocusReason);
        e->clear();
        typeText(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Returns an empty QString when no message has been shown.
    QString lastMessage() const
    {
        const QStringList t = messages.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace vetra::test
