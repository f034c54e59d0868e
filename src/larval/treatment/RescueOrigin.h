#pragma once
// The origin of a place on a rescue bulletin: the earlier bulletin and place whose pending
// address the rescue settles. Shown on rescue bulletins only; its numbers are checked as they
// are left, and at OK the origin must also exist and still be pending.

#include "larval/records/bulletins/TreatmentPlaces.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace vetra::framework {
class FormBuilder;
}

namespace vetra::larval {

class RescueOrigin : public QObject
{
public:
    using Refuse = std::function<void(QWidget *field, const QString &message)>;
    // Where an origin stands now, in the treatment shown.
    using StateOf = std::function<treatment::OriginState(const treatment::Origin &)>;

    // The bulletin and place edits on parent; leaving them checks them, unless towards notTowards.
    RescueOrigin(QWidget *parent, const Refuse &refuse, const StateOf &stateOf, const QList<QWidget *> &notTowards);

    QLineEdit *edtBolResg;
    QLineEdit *edtSeqResg;

    // The "Bol./Seq. Origem:" row (its label lblBolSeq) on rows.
    void layOut(vetra::framework::FormBuilder &rows);
    void setShown(bool shown);
    void clear();
    // The origin at OK: typed as numbers, on record and still pending; else refused.
    std::optional<treatment::Origin> ready();
    // A save the origin kept from going through: why, on the bulletin's edit.
    void refuseSave(treatment::SaveResult result);

private:
    // The origin as typed; refused when either number is missing or not one.
    std::optional<treatment::Origin> typed();

    QLabel *m_label = nullptr;
    Refuse m_refuse;
    StateOf m_stateOf;
};

} // namespace vetra::larval
