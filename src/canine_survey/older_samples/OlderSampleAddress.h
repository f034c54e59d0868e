#pragma once
// The look-ups of a sample's address on the older sample screen: the sector checked against the
// bulletin's area, the block against the block register (status, sector, area), and the street
// found by code or by name in the standard street database, or through the street search of
// the block (tag 1), written into the plain street edits. Typing in the street code or name
// empties the street's other parts. It declares the keys and exits of its fields on the screen.

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vetra::db {
class Database;
}
namespace vetra::registers {
class StreetViewSearch;
struct StreetEdits;
} // namespace vetra::registers

namespace vetra::canine_survey {

class OlderSampleAddress
{
public:
    struct Fields
    {
        QLineEdit *setor = nullptr;
        QLineEdit *quadra = nullptr;
        QLineEdit *proprietario = nullptr;
        QLineEdit *codLograd = nullptr;
        QLineEdit *seqLograd = nullptr;
        QLineEdit *tipoLograd = nullptr;
        QLineEdit *descLograd = nullptr;
        QLineEdit *numero = nullptr;
        QPushButton *searchBlock = nullptr; // the street search of the block
    };
    struct Host
    {
        QWidget *widget = nullptr;                // boxes and dialogs come up over it; holds the keys
        std::function<QString()> area;            // the bulletin's nrideaab
        std::function<bool()> editing;            // a sample is being added or changed
        std::function<void(bool next)> moveFocus; // Enter in an empty street field, Down and Up
    };
    // busy: the screen's latch of its exits, which these exits share. Declared from the screen's
    // constructor, so the keys run only while the screen is whole, as its own do.
    OlderSampleAddress(vetra::db::Database &db, const Fields &fields, Host host, bool &busy);

    // Leaving the sector: one digit is padded; it must lie in the bulletin's area.
    void setorExit();
    // Leaving the block: padded, then looked up with its status, sector and area.
    void quadraExit();
    // The street search of the typed sector and block; its street reaches the sample only
    // while one is being added or changed.
    void searchBlockStreets();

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
    Fields m_f;
    Host m_screen;
    bool &m_busy;
};

} // namespace vetra::canine_survey
