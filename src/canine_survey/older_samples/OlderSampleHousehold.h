#pragma once
// The owner, address and dog of a sample on the older sample screen: their fields, their rows
// in the sample group, and the look-ups while they are typed: the sector checked against the
// bulletin's area, the block against the block register (status, sector, area), and the street
// found by code or by name in the standard street database, or through the street search of
// the block (tag 1), written into the plain street edits. Typing in the street code or name
// empties the street's other parts. It declares the keys and exits of its fields on the screen.

#include <QString>
#include <functional>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::framework {
class FormBuilder;
}
namespace vetra::registers {
class StreetViewSearch;
struct StreetEdits;
} // namespace vetra::registers

namespace vetra::canine_survey {

struct OlderSampleTyped;

class OlderSampleHousehold
{
public:
    struct Host
    {
        QWidget *widget = nullptr;                // the screen: owns the fields and holds the keys
        std::function<QString()> area;            // the bulletin's nrideaab
        std::function<bool()> editing;            // a sample is being added or changed
        std::function<void(bool next)> moveFocus; // Enter in an empty street field, Down and Up
    };
    // busy: the screen's latch of its exits, which these exits share. Made from the screen's
    // constructor where its fields come in the tab order, so the keys run only while the
    // screen is whole, as its own do.
    OlderSampleHousehold(vetra::db::Database &db, Host host, bool &busy);

    // The rows from sector and block down to the dog's name and sex.
    void addRows(vetra::framework::FormBuilder &grid);
    // The address and dog of a sample row (the sector and sex are the caller's).
    void show(vetra::db::Query &row);
    // The previous sample's address and dog, with its sex; the focus goes to the sex.
    void showPrevious(vetra::db::Query &row);
    void typedInto(OlderSampleTyped &typed) const;
    // What OK misses of the street chosen (its sequence or its code) and the field to retype it
    // in; an empty message when nothing.
    std::pair<QWidget *, QString> missingStreet() const;
    void clear();

    // Leaving the sector: one digit is padded; it must lie in the bulletin's area.
    void setorExit();
    // Leaving the block: padded, then looked up with its status, sector and area.
    void quadraExit();
    // The street search of the typed sector and block; its street reaches the sample only
    // while one is being added or changed.
    void searchBlockStreets();

    QLineEdit *setor;
    QLineEdit *quadra;
    QPushButton *searchBlock;
    QLineEdit *proprietario;
    QLineEdit *codLograd;
    QLineEdit *seqLograd;
    QLineEdit *tipoLograd;
    QLineEdit *descLograd;
    QLineEdit *numero;
    QLineEdit *apto;
    QLineEdit *nomeCao;
    QComboBox *sexo;

private:
    void declareKeys();
    // Enter in the street code and in the street name.
    void codLogradEnter();
    void descLogradEnter();
    // A key pressed in the street code or name; it only watches (false).
    bool streetKeyPressed(const QLineEdit *typedIn, const QKeyEvent *key) const;
    vetra::registers::StreetEdits streetEdits() const;
    void showStreets(const vetra::registers::StreetViewSearch &search);

    vetra::db::Database &m_db;
    Host m_screen;
    bool &m_busy;
};

} // namespace vetra::canine_survey
