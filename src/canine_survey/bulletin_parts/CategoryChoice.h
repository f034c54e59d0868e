#pragma once
// The bulletin's category on either bulletin screen: the list it is chosen from, the two-letter
// code the bulletin stores, and the sub-code beside it (the code of a row of the category's area
// register, RaioCensitario), whose caption and edit show only for a category that has one.

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

class CategoryChoice
{
public:
    CategoryChoice(QComboBox *list, QLabel *codeCaption, QLineEdit *code);

    // The list's items, none chosen; the list's change signal stays quiet.
    void setItems(const QStringList &items);
    const QStringList &items() const { return m_items; }

    // The chosen item's code; empty when none is chosen.
    QString chosen() const;
    // Chooses the item of code (none when it is not in the list) without the change signal.
    void select(const QString &code);

    // The sub-code's caption; an empty one hides the caption and the edit.
    void showCode(const QString &caption);
    QString typedCode() const;
    // The typed sub-code is a row of the chosen category's register for the district and inquiry.
    bool codeRegistered(vetra::db::Database &db, const QString &userDistrict, int numinca) const;

    // The field bulletin's caption: "Código:" for every category with a register.
    static QString fieldCaption(const QString &category);
    // The older screen's caption names the register, for its three categories that have one.
    static QString olderCaption(const QString &category);
    // The older screen's fixed lists, of a district user and of the central level.
    static QStringList olderItems(bool central);

private:
    QComboBox *m_list;
    QLabel *m_caption;
    QLineEdit *m_code;
    QStringList m_items;
};

} // namespace vetra::canine_survey
