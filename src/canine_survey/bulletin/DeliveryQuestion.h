#pragma once
// A delivery date typed over a stored bulletin's, asked about as both bulletin screens (the
// field bulletin and the older daily bulletin) do: the laboratory's code blocks it (its message
// shown), or, over a protocolled bulletin, the user says whether the protocol is to be detached
// with the save. The screen puts the stored date back or goes on as the answer says.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDate>
#include <QVariant>

class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct DeliveryQuestion
{
    enum class Answer {
        Go,        // nothing stored, a free change, or a detachment already decided
        Unchanged, // the stored date again
        Blocked,   // the laboratory's code keeps the stored date
        Refused,   // the user keeps the protocol, and so the stored date
        Detach,    // the protocol goes with the save
    };
    Answer answer = Answer::Go;
    QVariant stored; // the stored dtentrega
};

// mayAsk: false when the detachment was already agreed for this change.
DeliveryQuestion askDeliveryChange(vetra::db::Database &db, const BulletinKey &bulletin, const QDate &typed,
                                   bool mayAsk, QWidget *over);

} // namespace vetra::canine_survey
