#pragma once
// The census and sampling area registers: an action-list register over a table of areas keyed
// by the session's canine inquiry (NumInca), a district (NumDistrito) and a code numbered from 1
// within both. The rows listed are those of the session's inquiry and district, and an area
// that a bulletin of the register's own category uses cannot be deleted. Members give the table,
// their fields and what their area makes particular.

#include "framework/ActionListScreen.h"

namespace vetra::registers {

class AreaRegister : public vetra::framework::ActionListScreen
{
    Q_OBJECT

protected:
    // The bulletins booked to the areas: their category (AreaBulletins) and the refusal shown
    // when one uses the area being deleted.
    struct Bulletins
    {
        QString category;
        QString usedMessage;
    };

    // Captions the window after the logged-in user and the standard actions as both registers
    // name them; the member chooses its tool bar, lays out its fields and opens the rows.
    AreaRegister(int formNumber, const Table &table, const QString &caption, const Bulletins &bulletins,
                 QWidget *parent = nullptr);

    // The session's inquiry and district as numbers.
    static int numInca();
    static int sessionDistrict();

    // True lifts the district condition from the listed rows.
    virtual bool listsEveryDistrict() const { return false; }

    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    // Alterar does nothing on an empty list.
    void actAlterarExecute() override;
    // The inquiry of a new row; the member sets what else it derives.
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    // Highest code + 1 within the inquiry and the row's district.
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override;
    bool deleteRefused() override;

private:
    Bulletins m_bulletins;
};

} // namespace vetra::registers
