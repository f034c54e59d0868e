#pragma once
// The survey and bulletin groups that the three survey screens show at their top: the current
// survey, and the bulletin header with its district, area, agent, crew, supervisor, work date and
// week. The header screen types it; the property and exam screens only show it.

#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/SurveyRecords.h"

#include <QList>
#include <QObject>

class QComboBox;
class QEvent;
class QGroupBox;
class QLineEdit;
class QWidget;
class TDBLookUpEdit;

namespace vetra::db {
class Database;
}

namespace vetra::ui {
class DateEdit;
}

namespace vetra::larval {

class SurveyHeader
{
public:
    // Builds the widgets on screen; editable gives the names their searches (header screen).
    SurveyHeader(QWidget *screen, bool editable);

    QGroupBox *surveyGroup;
    QGroupBox *bulletinGroup;
    QLineEdit *edtNridepes;
    QLineEdit *edtDsidepes;
    QLineEdit *edtNrideati;
    QComboBox *cbxCddisoco;
    QLineEdit *edtNrideaab;
    TDBLookUpEdit *dleDsideaab;
    QLineEdit *edtCdauxsan;
    TDBLookUpEdit *dleDsauxsan;
    QLineEdit *edtNridetur;
    QLineEdit *edtCdsupati;
    TDBLookUpEdit *dleDssupati;
    vetra::ui::DateEdit *mseDtreaati;
    QLineEdit *edtNridesep;
    QLineEdit *edtDsidesep;

    // Header screen: leaving a code looks its name up, unless the focus goes to one of notTowards;
    // declared among screen's fields.
    void lookUpOnLeave(QWidget *screen, const QList<QWidget *> &notTowards) const;
    // The code of the district shown; throws vetra::ui::ConversionError when none is.
    int districtCode() const;
    // The current survey of the session.
    void showSurvey();
    // A stored bulletin: district item, fields, names looked up, date, week and its label.
    void show(vetra::db::Database &db, const SurveyBulletin &bulletin);
    // The bulletin handed over by the previous screen.
    void showHandOver(const LarvalBulletinInProgress &handOver);
    // The header fields into the hand-over.
    void storeHandOver(LarvalBulletinInProgress &handOver) const;
    // Everything of the bulletin but the district and the date.
    void clearBulletin();
    // The survey number shown; throws vetra::ui::ConversionError when there is none.
    int survey() const;
};

} // namespace vetra::larval
