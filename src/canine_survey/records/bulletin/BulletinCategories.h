#pragma once
// What a bulletin's category decides on the field bulletin: which categories the user may choose
// (by the inquiry's type and the user's level), which fields the chosen one shows or fixes, and
// whether the typed area code (RaioCensitario) is a row of the category's area register for the
// user's district and the inquiry.

#include <QString>
#include <QStringList>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

// The fields of the bulletin header that follow the chosen category.
struct CategoryFieldRules
{
    // "Código:" and its edit are shown: the category has an area register.
    bool showsCode = false;
    // The delivery date is typed; otherwise it is read-only, disabled and set to today.
    bool deliveryDateTyped = true;
    // The caption of the collection date's label.
    QString dateLabel;
    // Only the material named "NENHUMA" is offered, and tipomat is set to it while editing.
    bool onlyNoMaterial = false;
};

class BulletinCategories
{
public:
    // tipomat of the material "NENHUMA", which collar-exchange bulletins carry.
    static constexpr int noMaterial = 5;
    static QString noMaterialName() { return QStringLiteral("NENHUMA"); }

    // The list items for an inquiry type (trimmed before comparing) and the user's district as
    // the session holds it ("0" is the central level).
    static QStringList items(const QString &tipoinca, const QString &userDistrict);
    // Reads the inquiry's type; nullopt when the inquiry cannot be read.
    static std::optional<QStringList> load(vetra::db::Database &db, int numinca, const QString &userDistrict);
    static QString loadFailed();
    // The code a list item stands for: its first two characters.
    static QString codeOf(const QString &item);
    // The index of the item with that code in items; -1 when there is none.
    static int indexOf(const QStringList &items, const QString &code);

    static CategoryFieldRules rules(const QString &category);

    // Whether the register of the category holds code for the district and inquiry. A category
    // without a register, a code that is not a whole number or a database failure (a register
    // not created) give false. Safe inside a transaction.
    static bool codeValid(vetra::db::Database &db, const QString &category, const QString &code,
                          const QString &userDistrict, int numinca);
    // The category and code checks of a bulletin's save, in their order: the category must be
    // one of the user's list, and a category with a register needs a code its register holds.
    // Empty when accepted, else the message.
    static QString refusal(vetra::db::Database &db, const QString &category, const QString &tipoinca,
                           const QString &userDistrict, int numinca, const QString &code);

    static QString categoryMissing();
    static QString codeMissing();
    static QString codeWrong();
};

} // namespace vetra::canine_survey
