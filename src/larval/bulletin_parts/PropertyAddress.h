#pragma once
// The "Endereço do Imóvel" group of the larval bulletins: the street of a place by code or name
// (or by name alone after "Outro Lograd."), its house number and a complement.

#include "larval/bulletin_parts/CityStreetLookup.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vetra::larval {

class PropertyAddress : public QObject
{
public:
    // Object names of the number and complement edits, which differ between bulletins.
    struct Names
    {
        QString number;
        QString complement;
    };

    // Builds the group on parent. Leaving the street code looks its name up, unless the focus goes
    // to one of notTowards.
    PropertyAddress(QWidget *parent, const Names &names, CityStreetLookup::NameSearch nameSearch,
                    const CityStreetLookup::Refuse &refuse, const QList<QWidget *> &notTowards,
                    const QString &notFoundMessage = {});

    QGroupBox *group;
    QLineEdit *edtNridelog;
    TDBLookUpEdit *dleDsIdelog;
    QLineEdit *number;
    QLineEdit *complement;
    QPushButton *bitLograd;
    CityStreetLookup *streets;

    // The fields in tab order, "Outro Lograd." last.
    QList<QWidget *> fields() const;
    void setEnabled(bool enabled);
    void clear();
    // A stored address, its street's name looked up.
    void show(int street, int houseNumber, const QString &text);
};

} // namespace vetra::larval
