#pragma once
// The fields of a sprayed house (zk740052) and the rules they keep on every screen that types
// houses: the situation's lists and the looks they give the spraying fields, the street found by
// its code, its name or the street button, the block, load and survey sample checked on leaving
// them, and house columns written only while the house is edited. A screen inherits them
// (its tests and dialogs reach the fields by name), makes them with makeHouseFields(), lays them
// out and chains their tab order itself, and declares where it differs in a HouseFieldsStyle.
// The keys every house screen gives the street fields and the situation's looks are declared
// here; the screen declares its own.

#include "platform/db/AsRead.h"
#include "spraying/bulletin_parts/FieldRefusal.h"
#include "spraying/records/bulletins/SprayedHouses.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vetra::db {
class Query;
}
namespace vetra::registers {
struct StreetHandBack;
class StreetViewSearch;
} // namespace vetra::registers
namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

namespace vetra::spraying {

// The house columns the fields write.
namespace houseColumn {
inline const QString seqbole = QStringLiteral("seqbole");
inline const QString sector = QStringLiteral("nrsetctm");
inline const QString block = QStringLiteral("numquat");
inline const QString owner = QStringLiteral("nomprop");
inline const QString streetCode = QStringLiteral("codlogr");
inline const QString streetSequence = QStringLiteral("seqlogr");
inline const QString streetType = QStringLiteral("tiplogr");
inline const QString streetName = QStringLiteral("deslogr");
inline const QString number = QStringLiteral("numende");
inline const QString complement = QStringLiteral("numapto");
inline const QString load = QStringLiteral("quacarg");
inline const QString product = QStringLiteral("proutil");
inline const QString part = QStringLiteral("uniborr");
inline const QString reason = QStringLiteral("motirec");
inline const QString situation = QStringLiteral("SituacaoBoletim");
inline const QString remarks = QStringLiteral("obsborr");
inline const QString sample = QStringLiteral("codamp");
inline const QString inquiry = QStringLiteral("CodampInq");
} // namespace houseColumn

// Where the house screens differ.
struct HouseFieldsStyle
{
    // The street button's object and accessible names.
    QString streetButton;
    QString streetButtonText;
    // Made only where typed: the block's sector; the survey sample and its inquiry (over inquiries).
    bool sector = false;
    vetra::db::Query *inquiries = nullptr;
    int blockLength = 7;
    int loadLength = 0;
    // The street name and the remarks typed in capitals.
    bool upperNameAndRemarks = true;
    // The parts in their short texts; empty items closing the reasons' list.
    bool shortParts = false;
    int reasonBlanks = 1;
    // An idle field is disabled, not only read-only.
    bool idleDisabled = false;
    // A stored list code left empty selects the first item, and an unknown one leaves the list as it
    // is (otherwise both select nothing).
    bool emptyCodeIsFirst = false;
    // A street taken from the names of its code also gives the house number its code and the focus
    // to the number; the list closed without a choice clears the street.
    bool listedStreetFillsNumber = false;
    // Typing that changes the street code forgets the street found by it, as the name always does.
    bool codeForgetsStreet = false;
    // How the street is looked for by the name (Enter) and the street button: the list of the
    // streets whose names hold the text (or of the code typed alone), or the street search of the
    // registers with the sector and block, a name found in no street offered to the auxiliary
    // register.
    enum class StreetSearch { NameList, Register };
    StreetSearch streetSearch = StreetSearch::NameList;
    // Leaving the block: a block registered nowhere in the district is cleared; or, in the
    // register's way, the block of no sector typed gets the sector of the bulletin's area.
    bool blockSectorInArea = false;
    // Leaving the load: one over the limit is told and cleared; or, where it must be above zero,
    // that and the limit are only told.
    bool loadAboveZero = false;
};

class SprayedHouseFields
{
public:
    // The in-use and idle looks of the fields; the checks read them.
    static const QColor inUseColour;
    static const QColor idleColour;
    static bool hasInUseLook(const QWidget *field);
    static const QString maxLoadMessage;
    static const QString minimumLoadMessage;
    // The in-use or idle look of a field: its colour and focus; an idle field disabled, or only
    // read-only when bound and not disable.
    static void applyLook(QWidget *field, bool inUse, bool disable);

    vetra::ui::DbEdit *dbeSeguencia = nullptr;
    vetra::ui::DbEdit *dbeSetorCTM = nullptr;
    vetra::ui::DbEdit *dbeQuarteirao = nullptr;
    vetra::ui::DbEdit *dbeProprietario = nullptr;
    vetra::ui::DbEdit *dbeCodLograd = nullptr;
    vetra::ui::DbEdit *dbeSelLograd = nullptr;
    vetra::ui::DbEdit *dbeTipoLograd = nullptr;
    vetra::ui::DbEdit *dbeDescLograd = nullptr;
    vetra::ui::DbEdit *dbeNumLograd = nullptr;
    vetra::ui::DbEdit *dbeComplemento = nullptr;
    QComboBox *cbbSituacao = nullptr;
    QComboBox *cbbMotivo = nullptr;
    QComboBox *cbbUnidadeBorrifada = nullptr;
    vetra::ui::DbEdit *dbeCarga = nullptr;
    vetra::ui::DbComboBox *dbcProdUtil = nullptr;
    vetra::ui::DbEdit *dbeCodAmostraInq = nullptr;
    vetra::ui::DbLookupCombo *dblDescInq = nullptr;
    vetra::ui::DbEdit *dbeObs = nullptr;

protected:
    // The fields on screen, bound to houses, every typed one in use.
    void makeHouseFields(QWidget *screen, vetra::db::Query &houses, const HouseFieldsStyle &style);
    QPushButton *streetButton() const { return m_streetButton; }

    bool houseEditing() const;
    // Writes value into the house's column while the house is edited or inserted.
    void setHouseColumn(const QString &column, const QVariant &value);
    void setHouseColumns(const QStringList &columns, const QVariantList &values);
    QVariantList houseValues(const QStringList &columns) const;
    void setLook(QWidget *field, bool inUse);

    // The district of the bulletin whose houses are typed and the area its header names, which
    // the block and survey sample are found in.
    void setBulletinPlace(int district, const QVariant &area = {});
    // The house as typed, for the houses' records.
    SprayedHouse typedHouse() const;

    // A stored house is current (not a new one, the list open and not empty).
    bool onStoredHouse() const;
    // A new house after the last one, its lists empty.
    void appendHouse();
    // The situation's looks: a worked house ("0") takes a load, a product and a part and no reason;
    // a house not worked ("1") the reason alone, the others cleared.
    void followSituation();
    // The lists show the codes of the current house, the looks following.
    void showHouseLists();
    void clearHouseLists();
    // Selects the item of a stored code (HouseFieldsStyle::emptyCodeIsFirst).
    void selectCode(QComboBox *list, const QVariant &code) const;
    // The current house as it was read: the columns a change writes that the house list selects.
    vetra::db::AsRead houseAsRead() const;
    // Deletes the current house of bulletin, which must be its last, once asked(its code) agrees;
    // false, notLast told, when it is not the last or another workstation added one meanwhile
    // (the houses then reopen on it through reopenOn).
    bool removeLastHouse(const BulletinKey &bulletin, const QString &notLast,
                         const std::function<bool(const QString &)> &asked,
                         const std::function<void(const QString &)> &reopenOn);
    // What a screen's checks of the spraying say: the situation, the load, product and part of a
    // worked house, the reason of a house not worked.
    struct SprayingWords
    {
        QString situation;
        QString load;
        QString product;
        QString part;
        QString reason;
    };
    // The first of those fields left blank while in use, in that order.
    std::optional<FieldRefusal> missingSpraying(const SprayingWords &words) const;
    // The load typed, when it is a number ("2,5" as 2.5); over maxLoad (maxLoadMessage).
    std::optional<double> typedLoad() const;
    bool loadOverLimit() const;

    // Enter in the street code: one street of the code goes into the house, the focus to the
    // number; several, the list of its names.
    void streetCodeEnter();
    // Enter in the street name and the street button (HouseFieldsStyle::streetSearch).
    void streetNameEnter();
    void streetButtonClick();
    // The street search of the registers over the sector, block, code and name typed.
    void searchRegisterStreet();
    // Leaving the block, the load (HouseFieldsStyle) and the survey sample or its inquiry.
    void blockLeft();
    void placeBlockInArea(const QString &block);
    void loadLeft();
    // A sample of the inquiry found once gives the house its owner and address.
    void sampleLeft();
    // A street chosen: its code, sequence, type and name.
    void takeStreet(const vetra::registers::StreetHandBack &street);
    // The names of the streets search finds, captioned; the one chosen is taken, then given to then.
    void openStreetList(const vetra::registers::StreetViewSearch &search, const QString &caption,
                        const std::function<void(const vetra::registers::StreetHandBack &)> &then = {});
    // Typing that changes the text of a street field forgets the columns cleared (for onKeyPress).
    std::function<bool(const QKeyEvent *)> forgetsStreet(const QStringList &cleared);

    // An information box over the screen; with a field, the focus then goes there for the value to
    // be typed again.
    void tell(const QString &text, QWidget *field = nullptr) const;
    static void moveFocus(QWidget *from);
    // The items of a list of codes: "1 - Externa".
    static QStringList listTexts(const QList<CodeLabel> &list);
    // Codes and sectors go to integer columns as numbers on both engines.
    static QVariant asNumber(const QString &text);
    // The code a list item starts with ("1 - Externa" -> 1); null for an empty item or none.
    static QVariant listCode(const QComboBox *list);
    // A typed block as stored: padded with zeros, null when empty.
    static QVariant paddedBlock(const QString &typed);

private:
    QWidget *m_screen = nullptr;
    vetra::db::Query *m_houses = nullptr;
    QPushButton *m_streetButton = nullptr;
    HouseFieldsStyle m_style;
    int m_district = 0;
    QVariant m_area;
};

} // namespace vetra::spraying
