#pragma once
// What the survey and treatment archiving screens share: the step check boxes in their two
// groups, the gauge, the campaign picked, and the run that calls the archiving steps one
// by one under the campaign's lock, showing each step's start and end time.

#include "larval/records/LarvalArchiving.h"
#include "platform/ui/Screen.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vetra::db {
class Database;
}

namespace vetra::larval {

// The production database (where the campaigns are listed and the steps read) and the
// history database, configured from its own table like every other alias.
vetra::db::Database &archiveProductionDatabase();
vetra::db::Database &archiveHistoryDatabase();
// A session moved to the history database by the login: there the main connection is the
// history itself, and nothing may be removed through it.
bool onHistorySession();
QString historySessionRefusal();

// A base of its own: a procedure run step by step under a lock, timed per step, is no export nor editing.
class ArchivingScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ArchiveKind kind() const { return m_kind; }
    // The campaign chosen in the picker; 0 while none is.
    int chosenCampaign() const { return m_campaign; }
    // What the picker does on Enter: the campaign becomes the chosen one.
    void choose(int campaign, const QString &description);

public slots:
    void TelaLimpar();

protected:
    ArchivingScreen(ArchiveKind kind, QWidget *parent);

    // Builds the layout once the subclass made its two buttons.
    void build(QPushButton *runButton, QPushButton *pickerButton, bool runInsideGroup);
    // The run: confirmation, lock, the steps, the failed step's message, controls back.
    void run();

    QGroupBox *GroupBox1;
    QGroupBox *GroupBox2;
    QGroupBox *GroupBox3;
    QProgressBar *Gauge1;
    QLabel *Label1;
    QList<QCheckBox *> m_boxes; // CheckBox1 ...

private:
    QString stepCaption(int step) const;
    static QString now();

    ArchiveKind m_kind;
    int m_campaign = 0;
    QString m_description;
    QPushButton *m_run = nullptr;
    QPushButton *m_picker = nullptr;
};

} // namespace vetra::larval
