#pragma once
// The street look-up of the larval screens over the city address database: by code, by name
// with each street's neighbourhoods, or by name alone after "Outro Lograd." (which also finds
// streets that have no stretch on record).

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class TDBLookUpEdit;

namespace vetra::larval {

class CityStreetLookup : public QObject
{
public:
    enum class NameSearch {
        // One row per stretch, with its neighbourhood and first and last house numbers.
        Stretches,
        // One row per street and neighbourhood.
        Neighbourhoods,
    };
    // How the screen refuses a field (message, colour, focus).
    using Refuse = std::function<void(QWidget *field, const QString &message)>;

    // Creates the edit `dleDsIdelog` bound to the code edit named codeEdit. notFoundMessage,
    // when not empty, is shown after a name search without result.
    CityStreetLookup(QWidget *parent, const QString &codeEdit, NameSearch nameSearch, Refuse refuse,
                     const QString &notFoundMessage = {});

    TDBLookUpEdit *edit() const { return m_edit; }
    // "Outro Lograd.": the next name search is the plain one, run now with the typed name.
    void searchOtherStreet();
    void clearOtherStreet() { m_otherStreet = false; }

private:
    TDBLookUpEdit *m_edit;
    NameSearch m_nameSearch;
    bool m_otherStreet = false;
    bool m_byName = false;
};

} // namespace vetra::larval
