#pragma once
// The demo's field-to-laboratory road: what a district needs to record a bulletin with samples,
// collars and field exams, pack it into a protocol within its quota, and what the laboratory
// needs to receive it. Per demo district: a coverage area with city blocks, two field agents and
// a team leader, ready collars in the leader's balance (through the collar journal) and a quota
// for every month of the current canine inquiry; the epidemiological weeks of the current year
// when there are none; and for district 1000 only, field exams with a material, a method, a
// valid kit batch and its results; for the laudo, the laboratory user's name, council, title and
// signature, and a technical lead; the spraying bulletins' categories, so the districts can key
// in bulletins of the demo's insecticide operation. Runs after the demo accounts and campaigns.

#include <QList>
#include <QStringList>

namespace vetra::db {
class Database;
}

namespace vetra::app {

class FieldDemoData
{
public:
    // Writes what is missing, in one transaction; a second run adds nothing. Answers one line
    // per thing done (none when there was nothing to do).
    static QStringList install(vetra::db::Database &db);

    // The demo district codes (1000 .. 9000) and the one district that types field exams.
    static QList<int> districts();
    static int examDistrict() { return 1000; }

    // The staff of a district: its demo user is district + 1; then two agents and the leader.
    static int firstAgent(int district) { return district + 2; }
    static int secondAgent(int district) { return district + 3; }
    static int teamLeader(int district) { return district + 4; }

    // The laboratory user who releases results and signs the laudo, and the central staff row
    // that is the laboratory's technical lead (it does not log in).
    static int laboratoryUser() { return 9100; }
    static int technicalLead() { return 9101; }

    // The district's demo area: the code of its first area in the standard street database
    // (district digit, then "01"), which the main database's area register uses too.
    static int areaOf(int district) { return district / 1000 * 100 + 1; }

    // What every demo district gets.
    static constexpr int blocksPerArea = 4;
    static constexpr int readyCollarsPerSize = 20;
    static constexpr int monthlyQuota = 100;
};

} // namespace vetra::app
