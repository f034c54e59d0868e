#pragma once
// The current treatment and the "Boletim Diário" groups of both treatment screens. The header
// screen types the bulletin, its names found by code or name within its district; the places
// screen only shows the bulletin it works on.

#include <QList>
#include <QObject>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DateEdit;
}

namespace vetra::larval {

struct LarvalBulletinInProgress;

class TreatmentHeader : public QObject
{
public:
    enum class Look { Typed, Shown };

    TreatmentHeader(QWidget *parent, Look look);

    QGroupBox *campaignGroup;
    QGroupBox *bulletinGroup;
    QLineEdit *edtNridetra;
    QLineEdit *edtDsidetra;
    QLineEdit *edtNrideatt; // edtnrideatt on the places screen
    QComboBox *cbbTpidetra;
    QComboBox *cbxNridedis;
    QLineEdit *edtNrideaab;
    QLineEdit *dleDsideaab;
    QLineEdit *edtCdauxsan;
    QLineEdit *dleDsauxsan;
    QLineEdit *edtNridetur;
    QLineEdit *edtCdsupatt;
    QLineEdit *supervisorName; // dleDssupatt, dleNmsupsan on the places screen
    vetra::ui::DateEdit *mseDtreaatt;
    QLineEdit *edtNridesep;
    QLineEdit *edtDsidesep;

    // The bulletin's fields a user may type, in tab order (the number and week aside).
    QList<QWidget *> typedFields() const;
    // Typed look: leaving a code looks its name up, unless the focus goes to one of notTowards.
    void lookUpOnLeave(const QList<QWidget *> &notTowards);
    int treatment() const;
    int bulletin() const;
    // The district shown; null when none is.
    QVariant districtCode() const;
    bool isRescue() const;
    // The session's treatment.
    void showTreatment();
    // The district of the bulletin in progress, or the session's.
    void showDistrictInProgress();
    // The row of the bulletin typed into q; false, q closed, when there is none.
    bool openRow(vetra::db::Query &q) const;
    // A bulletin row as openRow() reads it.
    void show(vetra::db::Query &row);
    // The bulletin's fields into the hand-over and back (its type stays the header screen's).
    void showHandOver(const LarvalBulletinInProgress &b);
    void storeHandOver(LarvalBulletinInProgress &b) const;

private:
    Look m_look;
};

} // namespace vetra::larval
