#pragma once
// The group "Amostra Anterior" of the older sample screen: the code and inquiry of the earlier
// sample of the same dog that an indeterminate, monitored or counter-proof bulletin refers to.
// Leaving them looks the sample up in any district; OK needs both and the sample to exist. It
// declares the keys and exits of its fields on the screen it is made on.

#include <QGroupBox>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

class OlderPreviousSample : public QGroupBox
{
    Q_OBJECT

public:
    // found: the row of the previous sample just looked up. busy: the screen's latch of its
    // exits, which these exits share.
    OlderPreviousSample(vetra::db::Database &db, std::function<void(vetra::db::Query &)> found, bool &busy,
                        QWidget *screen);

    // The inquiries to choose from, by description.
    void fillInquiries();
    // The bulletin's category asks for it: the group opens and its code is marked; or the
    // other way round.
    void setAsked(bool asked);
    void clear();
    // The previous sample a stored sample names (codamostduvmon, NumincaDuvMon).
    void showNamedBy(vetra::db::Query &sample);
    QString code() const;
    // The chosen inquiry's number; null when none is chosen.
    QVariant inquiry() const;
    // Leaving the code or the inquiry: with both, the sample is looked up.
    void exit();
    // What OK misses while the group is open (the code, the inquiry or the sample) and the
    // field to retype it in; an empty message when nothing.
    std::pair<QWidget *, QString> missing() const;

    QLineEdit *txtCodAmostDuv;
    QComboBox *dblInquerito;

private:
    vetra::db::Database &m_db;
    std::function<void(vetra::db::Query &)> m_found;
    bool &m_busy;
};

} // namespace vetra::canine_survey
