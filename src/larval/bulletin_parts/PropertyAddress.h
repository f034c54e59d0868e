#pragma once
// The "Endereço do Imóvel" group of the larval bulletins: the street of a place over the city
// address database, by code, by name with each street's neighbourhoods, or by name alone after
// "Outro Lograd." (which also finds streets that have no stretch on record); its house number and
// a complement.

#include <QList>
#include <QObject>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDBLookUpEdit;

namespace vetra::larval {

class PropertyAddress : public QObject
{
public:
    // The name search's rows: one per stretch, with its neighbourhood and first and last house
    // numbers; or one per street and neighbourhood.
    enum class NameSearch { Stretches, Neighbourhoods };
    using Refuse = std::function<void(QWidget *field, const QString &message)>;

    // The group on parent, number and complement edits named as given. Leaving the street code
    // looks its name up, unless towards one of notTowards; notFoundMessage, when not empty, follows
    // a name search without result.
    PropertyAddress(QWidget *parent, const QStringList &numberAndComplement, NameSearch nameSearch,
                    const Refuse &refuse, const QList<QWidget *> &notTowards, const QString &notFoundMessage = {});

    QGroupBox *group;
    QLineEdit *edtNridelog;
    TDBLookUpEdit *dleDsIdelog;
    QLineEdit *number;
    QLineEdit *complement;
    QPushButton *bitLograd;

    // The fields in tab order, "Outro Lograd." last.
    QList<QWidget *> fields() const;
    void setEnabled(bool enabled);
    void clear();
    // A stored address, its street's name looked up.
    void show(int street, int houseNumber, const QString &text);
    // The next name search is the full one again.
    void clearOtherStreet() { m_otherStreet = false; }

private:
    NameSearch m_nameSearch;
    bool m_otherStreet = false;
    bool m_byName = false;
};

} // namespace vetra::larval
